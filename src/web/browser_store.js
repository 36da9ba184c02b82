// The page's lists folder: emscripten's memory file system at /lists, kept in IndexedDB file by
// file. Only the page that holds the origin's Web Lock reads the store into the folder and writes
// it back; each flush of a file or of the folder (fsync, which emscripten runs as this folder's
// syncfs under Asyncify) stores the files that changed and returns once IndexedDB has them on
// the disk. A sync removes from the store only a file that this page read from it or wrote to it
// and that no one has written since: never a file it did not write.
var QuillowStore = (function () {
  const kDatabase = 'quillow';
  const kFiles = 'files';
  const kLockName = 'quillow-lists';
  const kFolder = '/lists';
  // name -> { stamp, mode, bytes }: what this page knows the store holds.
  const known = new Map();
  const session = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
  let counter = 0;
  let held = false;
  let letGo = null;
  let database = null;
  let pending = Promise.resolve();

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }
  function done(tx) {
    return new Promise((resolve, reject) => {
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error || new Error('the store refused the write'));
    });
  }
  // The database, opened once; the opening starts as soon as this script runs, beside the
  // program's download (opening it reads nothing of the lists, which wait for the lock).
  function open() {
    if (!database) {
      const r = indexedDB.open(kDatabase, 1);
      r.onupgradeneeded = () => r.result.createObjectStore(kFiles);
      database = request(r);
      database.catch(() => {
        database = null;
      });
    }
    return database;
  }
  function same(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // Reads every stored file into the folder (under the lock, before the program reads it).
  async function load() {
    const db = await open();
    const tx = db.transaction(kFiles, 'readonly');
    const files = tx.objectStore(kFiles);
    // (emscripten's minifier takes no destructuring: plain names here and below)
    const both = await Promise.all([request(files.getAllKeys()), request(files.getAll())]);
    const names = both[0];
    const records = both[1];
    names.forEach((name, i) => {
      const record = records[i];
      const path = kFolder + '/' + name;
      FS.writeFile(path, record.bytes);
      FS.chmod(path, record.mode);
      known.set(name, { stamp: record.stamp, mode: record.mode, bytes: record.bytes });
    });
  }

  // Stores what changed in the folder since the last sync.
  async function sync() {
    if (!held) throw new Error('this page does not hold the lists');
    const present = new Map();
    for (const name of FS.readdir(kFolder)) {
      if (name === '.' || name === '..') continue;
      const path = kFolder + '/' + name;
      const facts = FS.lstat(path);
      if (!FS.isFile(facts.mode)) continue;
      present.set(name, { mode: facts.mode & 0o7777, path });
    }
    const puts = [];
    for (const entry of present) {
      const name = entry[0];
      const file = entry[1];
      const bytes = FS.readFile(file.path);
      const before = known.get(name);
      if (before && before.mode === file.mode && same(before.bytes, bytes)) continue;
      puts.push({ name, record: { bytes, mode: file.mode, stamp: session + '-' + ++counter } });
    }
    const removals = [...known.keys()].filter((name) => !present.has(name));
    if (puts.length === 0 && removals.length === 0) return;
    const db = await open();
    const tx = db.transaction(kFiles, 'readwrite', { durability: 'strict' });
    const files = tx.objectStore(kFiles);
    for (const name of removals) {
      const stamp = known.get(name).stamp;
      const read = files.get(name);
      read.onsuccess = () => {
        if (read.result && read.result.stamp === stamp) files.delete(name);
      };
    }
    for (const put of puts) files.put(put.record, put.name);
    await done(tx);
    for (const name of removals) known.delete(name);
    for (const put of puts) known.set(put.name, put.record);
  }

  // The memory file system with this store's sync; made when the folder is mounted, as the
  // runtime's MEMFS is not there yet when this script runs.
  // One sync after the others, never two at once.
  function queuedSync() {
    const run = pending.then(sync);
    pending = run.catch(() => {});
    return run;
  }
  function storeType() {
    return Object.assign({}, MEMFS, {
      syncfs(mount, populate, callback) {
        queuedSync().then(
          () => callback(null),
          (failure) => {
            QuillowStore.failure = String(failure);
            callback(failure);
          });
      },
    });
  }

  open().catch(() => {});

  return {
    failure: null,
    // The memory file system's folder for the lists, made before the program starts.
    mount() {
      FS.mkdir(kFolder);
      FS.mount(storeType(), {}, kFolder);
    },
    // Waits at most `waitMilliseconds` for the origin's lock; once held, reads the store.
    async acquire(waitMilliseconds) {
      if (held) return true;
      if (!navigator.locks) return false;
      const controller = new AbortController();
      const timer = setTimeout(() => controller.abort(), waitMilliseconds);
      try {
        await new Promise((granted, refused) => {
          navigator.locks
            .request(kLockName, { signal: controller.signal }, () => {
              granted();
              return new Promise((resolve) => (letGo = resolve));
            })
            .catch(refused);
        });
      } catch (refusal) {
        return false;
      } finally {
        clearTimeout(timer);
      }
      held = true;
      await load();
      return true;
    },
    // Stores what is not stored yet (a name set aside without a flush), then lets the lock go.
    async release() {
      try {
        if (held) await queuedSync();
      } finally {
        held = false;
        if (letGo) letGo();
        letGo = null;
      }
    },
    holds() {
      return held;
    },
  };
})();
Module['preRun'] = [].concat(Module['preRun'] || [], [() => QuillowStore.mount()]);
