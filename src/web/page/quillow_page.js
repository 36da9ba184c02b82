// The page around the program: the canvas at the largest whole scale that fits, the keys (the
// keyboard, the key bar and soft keyboards) as a queue whose next key is a Promise, the messages
// the desktop prints on standard error, persistent storage and the service worker.
var QuillowPage = (function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(640, 350);
  const words = new Uint32Array(image.data.buffer);
  const messages = document.getElementById('messages');
  const typing = document.getElementById('typing');
  const shiftButton = document.getElementById('shift');
  const queue = [];
  let waiter = null;
  let shiftLatched = false;
  // What the benchmark page reads: when the first frame came, and each key's time to its frame.
  const timing = { firstFrame: null, frames: 0, keyToFrame: [], keyAt: null };

  function fit() {
    const room = document.getElementById('keybar').offsetHeight + 48;
    const scale = Math.max(1, Math.floor(Math.min((window.innerWidth - 16) / 640,
                                                  (window.innerHeight - room) / 350)));
    canvas.style.width = 640 * scale + 'px';
    canvas.style.height = 350 * scale + 'px';
  }

  // An import or export, run by the program between two keys: its modifiers say which.
  const kImportAsked = -2;
  const kExportAsked = -3;

  function push(key) {
    if (key.modifiers >= 0) timing.keyAt = performance.now();
    if (waiter) {
      const wake = waiter;
      waiter = null;
      wake(key);
    } else {
      queue.push(key);
    }
  }

  function modifiersOf(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
           (event.getModifierState && event.getModifierState('NumLock') ? 8 : 0);
  }

  document.addEventListener('keydown', (event) => {
    // The page's own fields (the lists' numbers) keep their keys.
    if (event.target instanceof HTMLInputElement && event.target !== typing) return;
    if (event.isComposing || event.code === '' || event.key === 'Unidentified') return;
    if (['ShiftLeft', 'ShiftRight', 'ControlLeft', 'ControlRight', 'AltLeft', 'AltRight',
         'MetaLeft', 'MetaRight', 'CapsLock', 'NumLock'].includes(event.code)) return;
    event.preventDefault();
    push({ code: event.code, text: event.key.length === 1 ? event.key : '',
           modifiers: modifiersOf(event) });
  });
  // A soft keyboard or an IME types text without a key code: each character is taken as the
  // key that types it on the PC keyboard.
  typing.addEventListener('input', () => {
    for (const c of typing.value) push({ code: '', text: c, modifiers: 0 });
    typing.value = '';
  });
  for (const button of document.querySelectorAll('#keybar button[data-code]')) {
    button.addEventListener('click', () => {
      push({ code: button.dataset.code, text: '', modifiers: shiftLatched ? 1 : 0 });
      shiftLatched = false;
      shiftButton.setAttribute('aria-pressed', 'false');
      canvas.focus();
    });
  }
  shiftButton.addEventListener('click', () => {
    shiftLatched = !shiftLatched;
    shiftButton.setAttribute('aria-pressed', String(shiftLatched));
  });
  document.getElementById('keyboard').addEventListener('click', () => typing.focus());
  // Lists in and out: the file goes into the memory file system, outside the lists folder, and
  // the program's import reads it from there; an export comes back as a download.
  const importFile = document.getElementById('import-file');
  importFile.addEventListener('change', async () => {
    const file = importFile.files[0];
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const name = file.name.replace(/[\/\\]/g, '_') || 'list.tsv';
    if (!Module.FS.analyzePath('/incoming').exists) Module.FS.mkdir('/incoming');
    Module.FS.writeFile('/incoming/' + name, bytes);
    importFile.value = '';
    push({ code: document.getElementById('import-number').value, text: '/incoming/' + name,
           modifiers: kImportAsked });
    canvas.focus();
  });
  document.getElementById('export').addEventListener('click', () => {
    const number = document.getElementById('export-number').value;
    push({ code: number, text: 'list-' + number + '.tsv', modifiers: kExportAsked });
    canvas.focus();
  });
  // Full screen asks for the whole keyboard, so that the browser's own keys reach the program.
  // A browser that refuses either keeps the page as it is and says so beside the screen.
  canvas.addEventListener('dblclick', async () => {
    try {
      await document.documentElement.requestFullscreen();
      if (navigator.keyboard && navigator.keyboard.lock) await navigator.keyboard.lock();
    } catch (refusal) {
      message('The browser kept its own keys: ' + refusal.message);
    }
  });
  window.addEventListener('resize', fit);
  fit();
  canvas.focus();

  function message(text) {
    for (const line of String(text).split('\n')) {
      const p = document.createElement('p');
      p.textContent = line;
      messages.appendChild(p);
    }
  }

  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((granted) => {
      if (!granted) message('This browser may clear the lists when it runs short of space.');
    });
  }
  // The service worker's install fetches the whole program again into its cache: registered
  // once the first frame is shown, so that it is not in the first load's way.
  function registerWorker() {
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js');
    }
  }

  return {
    timing,
    showFrame(pixels, border) {
      for (let i = 0; i < pixels.length; ++i) {
        const p = pixels[i];
        words[i] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >> 16) & 0xff);
      }
      context.putImageData(image, 0, 0);
      document.body.style.background = '#' + border.toString(16).padStart(6, '0');
      const now = performance.now();
      if (timing.firstFrame === null) {
        timing.firstFrame = now;
        setTimeout(registerWorker, 0);
      }
      if (timing.keyAt !== null) timing.keyToFrame.push(now - timing.keyAt);
      timing.keyAt = null;
      ++timing.frames;
    },
    nextKey() {
      if (queue.length > 0) return Promise.resolve(queue.shift());
      return new Promise((resolve) => (waiter = resolve));
    },
    takeKey() {
      return queue.length > 0 && queue[0].modifiers >= 0 ? queue.shift() : null;
    },
    download(bytes, name) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/tab-separated-values' }));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    },
    push,
    message,
    ended(status) {
      document.body.dataset.ended = String(status);
      message('Quillow has ended' + (status === 0 ? '' : ' (status ' + status + ')') +
              '. Reload the page to start it again.');
    },
  };
})();
var Module = {
  print: (text) => QuillowPage.message(text),
  printErr: (text) => QuillowPage.message(text),
  onAbort: (what) => QuillowPage.message('Quillow stopped: ' + what),
};
