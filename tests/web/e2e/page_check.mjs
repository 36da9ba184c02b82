// The page end to end in Debian's Chromium: the title screen read from the canvas, a list made
// with the keys and there again after a reload, a second tab that cannot touch the first tab's
// list, the program's messages shown while it runs, the page reloaded with the server gone, and
// the whole keyboard asked for in full screen.
// Usage: node page_check.mjs BUILD_FOLDER SOURCE_FOLDER
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { fontShapes, screenText, waitForText } from './screen_text.mjs';
import { serve } from './static_server.mjs';

const [buildFolder, sourceFolder] = process.argv.slice(2);
const shapes = fontShapes(sourceFolder);
// The bytes of list 1 holding the one pair yes = да: yes, д as its letter code 134, a.
const kYesPair = [0x79, 0x65, 0x73, 0x2c, 0x86, 0x61, 0x2c];

let server;
let context;
let profile;
let first;

function storedFile(page, name) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open('quillow', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('files');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const read = open.result.transaction('files').objectStore('files').get(name);
      read.onsuccess = () => { resolve(read.result ? [...read.result.bytes] : null); open.result.close(); };
      read.onerror = () => reject(read.error);
    };
  }), name);
}

function storedNames(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('quillow', 1);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const read = open.result.transaction('files').objectStore('files').getAllKeys();
      read.onsuccess = () => { resolve(read.result.sort()); open.result.close(); };
      read.onerror = () => reject(read.error);
    };
  }));
}

function storeAsSomeoneElse(page, name, bytes) {
  return page.evaluate(([name, bytes]) => new Promise((resolve, reject) => {
    const open = indexedDB.open('quillow', 1);
    open.onsuccess = () => {
      const tx = open.result.transaction('files', 'readwrite');
      tx.objectStore('files').put({ bytes: new Uint8Array(bytes), mode: 0o644, stamp: 'someone else' },
                                  name);
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), [name, bytes]);
}

async function keys(page, ...presses) {
  for (const press of presses) await page.keyboard.press(press);
}

function messages(page) {
  return page.evaluate(() => document.getElementById('messages').innerText);
}

before(async () => {
  server = await serve(buildFolder);
  profile = mkdtempSync(join(tmpdir(), 'quillow-chromium-'));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(),
    headless: true,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  first = await context.newPage();
});

after(async () => {
  if (context) await context.close();
  if (server) await server.close();
  rmSync(profile, { recursive: true, force: true });
});

test('the title screen is on the canvas', async () => {
  await first.goto(server.url + 'index.html');
  const screen = await waitForText(first, shapes, 'Press <Enter> to begin.');
  assert.match(screen, /Quillow/);
});

test('a list made with the keys is kept in the browser and there after a reload', async () => {
  await keys(first, 'Enter');
  await waitForText(first, shapes, '<2> do file management?');
  await keys(first, 'Digit2');
  await waitForText(first, shapes, '<1> make a new word list?');
  await keys(first, 'Digit1', 'Digit1', 'Enter');
  await waitForText(first, shapes, 'Is that O.K.?');
  await keys(first, 'Enter');
  await first.keyboard.type('yes');
  await keys(first, 'Enter', 'F3', 'KeyA', 'Enter', 'Enter', 'Escape');
  await waitForText(first, shapes, '<4> look at a word list?');
  assert.deepEqual(await storedFile(first, 'RUSS1.DAT'), kYesPair);
  // The note behind the pair's write and the new list's scratch file went again, from the store too.
  assert.deepEqual(await storedNames(first), ['RUSS1.DAT']);

  await first.reload();
  await waitForText(first, shapes, 'Press <Enter> to begin.');
  await keys(first, 'Enter');
  await waitForText(first, shapes, '<2> do file management?');
  await keys(first, 'Digit2');
  await waitForText(first, shapes, '<4> look at a word list?');
  await keys(first, 'Digit4', 'Digit1', 'Enter');
  await waitForText(first, shapes, 'yes');
  assert.deepEqual(await storedFile(first, 'RUSS1.DAT'), kYesPair);
});

test('a second tab is told another Quillow has the lists and leaves them alone', async () => {
  const second = await context.newPage();
  await second.goto(server.url + 'index.html');
  await second.waitForFunction(() => document.body.dataset.ended !== undefined, null, { timeout: 15000 });
  assert.match(await messages(second),
               /Quillow cannot start: another Quillow is using the lists folder/);
  assert.equal(await second.evaluate(() => document.body.dataset.ended), '1');
  assert.deepEqual(await storedFile(first, 'RUSS1.DAT'), kYesPair);
  // The first tab still has its list and goes on with it.
  await keys(first, 'Escape');
  await waitForText(first, shapes, '<4> look at a word list?');
  await second.close();
  assert.deepEqual(await storedFile(first, 'RUSS1.DAT'), kYesPair);
});

test('a list comes in through the import and goes out through the export', async () => {
  // A file the program did not write, stored while it runs: no sync of the program removes it.
  await storeAsSomeoneElse(first, 'NOTES.TXT', [...Buffer.from('mine')]);
  await first.locator('#import-number').fill('5');
  await first.locator('#import-file').setInputFiles({
    name: 'basics.tsv', mimeType: 'text/tab-separated-values',
    buffer: Buffer.from('English\tRussian\nyes\tда\nno\tнет\n'),
  });
  await first.waitForFunction(() => /List 5\./.test(document.getElementById('messages').innerText));
  assert.match(await messages(first), /Wrote 2 pairs/);
  assert.deepEqual((await storedFile(first, 'RUSS5.DAT')).slice(0, 7), kYesPair);
  // The program went on as it was, and a list that exists is not written over.
  await first.locator('#import-file').setInputFiles({
    name: 'again.tsv', mimeType: 'text/tab-separated-values', buffer: Buffer.from('one\tодин\n'),
  });
  await first.waitForFunction(() => /exists/.test(document.getElementById('messages').innerText));
  assert.deepEqual((await storedFile(first, 'RUSS5.DAT')).slice(0, 7), kYesPair);
  await first.locator('#export-number').fill('5');
  const [download] = await Promise.all([first.waitForEvent('download'), first.click('#export')]);
  const text = readFileSync(await download.path(), 'utf8');
  assert.match(text, /^yes\tда\nno\tнет\n/m);
  assert.equal(download.suggestedFilename(), 'list-5.tsv');
  // The list is there to look at, its number typed on a soft keyboard (text with no key code)
  // and the keys tapped on the key bar.
  await first.locator('#screen').focus();
  await keys(first, 'Digit4');
  await first.locator('#typing').fill('5');
  await first.click('#keybar button[data-code="Enter"]');
  await waitForText(first, shapes, 'yes');
  await first.click('#keybar button[data-code="Escape"]');
  await waitForText(first, shapes, '<4> look at a word list?');
  assert.deepEqual(await storedFile(first, 'NOTES.TXT'), [...Buffer.from('mine')]);
});

test('a pair the browser refuses to store is not taken for stored', async () => {
  // The origin's quota full: IndexedDB refuses every write from now on.
  await first.evaluate(() => {
    window.realPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('the quota is full', 'QuotaExceededError');
    };
  });
  await keys(first, 'Digit3', 'Digit1', 'Enter');
  await first.keyboard.type('no');
  await keys(first, 'Enter', 'KeyA', 'Enter', 'Enter');
  // The program's own screen of a device that failed, as for a disk that fails a flush.
  const screen = await waitForText(first, shapes, 'Whatever is wrong is a hardware problem.');
  assert.doesNotMatch(screen, /English/);
  await first.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
  assert.deepEqual(await storedFile(first, 'RUSS1.DAT'), kYesPair);
});

const damaged = [...Buffer.from('not a database, but answers the user may want back')];

test('a damaged review record is set aside in the store and the page says so', async () => {
  await storeAsSomeoneElse(first, 'QUILLOW.DB', damaged);
  await first.reload();
  await waitForText(first, shapes, 'Press <Enter> to begin.');
  await keys(first, 'Escape');
  await first.waitForFunction(() => document.body.dataset.ended === '0');
  const said = await messages(first);
  const name = said.match(/damaged, set it aside as (QUILLOW-DAMAGED-[0-9TZ-]+\.DB)/);
  assert.ok(name, said);
  assert.deepEqual(await storedFile(first, name[1]), damaged);
  // The new record that took its place is a database, stored too.
  const record = await storedFile(first, 'QUILLOW.DB');
  assert.equal(Buffer.from(record.slice(0, 15)).toString(), 'SQLite format 3');
  assert.deepEqual(await storedFile(first, 'RUSS1.DAT'), kYesPair);
});

test('a record set aside at its first answer is told while the program goes on', async () => {
  // The last run closed its record before it let the store go: no log of it is left behind.
  assert.deepEqual((await storedNames(first)).filter((name) => /-(wal|shm)$/.test(name)), []);
  await storeAsSomeoneElse(first, 'QUILLOW.DB', damaged);
  await first.reload();
  await waitForText(first, shapes, 'Press <Enter> to begin.');
  await first.locator('#import-number').fill('7');
  await first.locator('#import-file').setInputFiles({
    name: 'four.tsv', mimeType: 'text/tab-separated-values',
    buffer: Buffer.from('yes\tда\nno\tнет\ncat\tкот\nhouse\tдом\n'),
  });
  await first.waitForFunction(() => /List 7\./.test(document.getElementById('messages').innerText));
  await first.locator('#screen').focus();
  // A typed test of list 7: the record is opened at the first answer, not before.
  await keys(first, 'Enter', 'Digit1', 'Digit1', 'Digit7', 'Enter', 'Digit7', 'Enter', 'Digit2',
             'Digit2');
  await waitForText(first, shapes, 'Type your answer:');
  assert.doesNotMatch(await messages(first), /QUILLOW-DAMAGED/);
  await first.keyboard.type('x');
  await keys(first, 'Enter');
  await waitForText(first, shapes, 'Your answer was:');
  const setAside = /Quillow found its review record QUILLOW\.DB damaged, set it aside as (QUILLOW-DAMAGED-[0-9TZ-]+\.DB) and started a new one\./g;
  await first.waitForFunction(
    (source) => new RegExp(source).test(document.getElementById('messages').innerText),
    setAside.source, { timeout: 5000 }).catch(async () => assert.fail(await messages(first)));
  assert.equal(await first.evaluate(() => document.body.dataset.ended), undefined,
               'the program still runs');
  const name = [...(await messages(first)).matchAll(setAside)].map((m) => m[1]);
  assert.equal(name.length, 1);
  assert.deepEqual(await storedFile(first, name[0]), damaged);
  // The program goes on to its menu and ends; the line is not said again at the end.
  for (const menu of ['<3> change the type of test?', '<3> go over missed vocabulary?',
                      '<2> do file management?']) {
    await keys(first, 'Escape');
    await waitForText(first, shapes, menu);
  }
  await keys(first, 'Escape');
  await first.waitForFunction(() => document.body.dataset.ended === '0');
  assert.equal([...(await messages(first)).matchAll(setAside)].length, 1);
});

test('the page starts again with the server gone', async () => {
  await first.evaluate(() => navigator.serviceWorker.ready);
  const browser = await context.newCDPSession(first);
  const { installabilityErrors } = await browser.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'Chromium finds the page installable');
  await first.reload();
  await first.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await server.close();
  server = null;
  await first.reload();
  await waitForText(first, shapes, 'Press <Enter> to begin.');
  await keys(first, 'Enter', 'Digit2', 'Digit4', 'Digit1', 'Enter');
  await waitForText(first, shapes, 'yes');
});

test('full screen asks for the whole keyboard, and F1 then reaches the program', async () => {
  await first.reload();
  await waitForText(first, shapes, 'Press <Enter> to begin.');
  // What the page asks of Keyboard Lock, and whether the page was in full screen then.
  await first.evaluate(() => {
    const keyboard = navigator.keyboard;
    const lock = keyboard.lock.bind(keyboard);
    window.locks = [];
    keyboard.lock = (...keys) => {
      const asked = { keys, fullScreen: document.fullscreenElement !== null, granted: null };
      window.locks.push(asked);
      return lock(...keys).then(() => { asked.granted = true; },
                                (refusal) => { asked.granted = String(refusal); });
    };
  });
  await first.dblclick('#screen');
  await first.waitForFunction(() => window.locks.length > 0 && window.locks[0].granted !== null);
  // Every key (no list of them), asked in full screen, and granted.
  assert.deepEqual(await first.evaluate(() => window.locks),
                   [{ keys: [], fullScreen: true, granted: true }]);
  await keys(first, 'Enter', 'Digit1', 'Digit1');
  await waitForText(first, shapes, 'Press <F1> to see the directory.');
  await keys(first, 'F1');
  const directory = await waitForText(first, shapes, 'RUSS7');
  assert.match(directory, /RUSS1/);
  await first.evaluate(() => document.exitFullscreen());
  // A browser that refuses full screen leaves the program as it was and the page says so.
  await first.evaluate(() => {
    document.documentElement.requestFullscreen = () => Promise.reject(new Error('not allowed'));
  });
  await first.dblclick('#screen');
  await first.waitForFunction(
    () => /kept its own keys: not allowed/.test(document.getElementById('messages').innerText));
  assert.equal(await first.evaluate(() => document.body.dataset.ended), undefined);
});
