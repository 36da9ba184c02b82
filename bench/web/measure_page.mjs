// The page's benchmark beside an empty canvas page, in one run of Debian's Chromium on loopback:
// the first frame after the load (the median of 7 loads, a fresh profile each), a key's time to its frame while typing
// into the pair entry's English field (each key waited for until its frame is shown), and the
// program's size with brotli.
// Usage (from build-web/e2e, where playwright-core is installed): node measure_page.mjs BUILD_FOLDER
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';
import { chromium } from 'playwright-core';
import { fontShapes, waitForText } from './screen_text.mjs';
import { serve } from './static_server.mjs';

const [buildFolder, sourceFolder] = process.argv.slice(2);
const kRounds = 4;
const kLetters = 'abcdefghijklmnopqrstuvwxyzabcd';
const server = await serve(buildFolder);
const executablePath = execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();

async function onPage(name, before) {
  const profile = mkdtempSync(join(tmpdir(), 'quillow-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const page = await context.newPage();
  await page.goto(server.url + name);
  await page.waitForFunction(() => QuillowPage.timing.firstFrame !== null);
  const firstFrame = await page.evaluate(() => QuillowPage.timing.firstFrame);
  if (before) await before(page);
  await page.evaluate(() => { QuillowPage.timing.keyToFrame = []; });
  for (let round = 0; round < kRounds; ++round) {
    for (const key of [...kLetters].map((c) => 'Key' + c.toUpperCase())
                                   .concat(Array(kLetters.length).fill('Backspace'))) {
      const frames = await page.evaluate(() => QuillowPage.timing.frames);
      await page.keyboard.press(key);
      await page.waitForFunction((n) => QuillowPage.timing.frames > n, frames, { polling: 1 });
    }
  }
  const times = (await page.evaluate(() => QuillowPage.timing.keyToFrame)).sort((a, b) => a - b);
  await context.close();
  rmSync(profile, { recursive: true, force: true });
  const at = (share) => times[Math.min(times.length - 1, Math.floor(share * times.length))];
  return { firstFrame, p50: at(0.5), p95: at(0.95), keys: times.length };
}

// The first frame of a load alone, in a fresh profile.
async function firstFrameOf(name) {
  const profile = mkdtempSync(join(tmpdir(), 'quillow-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const page = await context.newPage();
  await page.goto(server.url + name);
  await page.waitForFunction(() => QuillowPage.timing.firstFrame !== null);
  const firstFrame = await page.evaluate(() => QuillowPage.timing.firstFrame);
  await context.close();
  rmSync(profile, { recursive: true, force: true });
  return firstFrame;
}

const shapes = fontShapes(sourceFolder);
const empty = await onPage('empty.html');
const program = await onPage('index.html', async (page) => {
  await waitForText(page, shapes, 'Press <Enter> to begin.');
  for (const key of ['Enter', 'Digit2', 'Digit1', 'Digit9', 'Enter']) await page.keyboard.press(key);
  await waitForText(page, shapes, 'Is that O.K.?');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(300);
});
// The first frame: the median of kLoads loads of each page, taken in turns so that both see the
// same load of the machine.
const kLoads = 7;
const loads = { empty: [empty.firstFrame], program: [program.firstFrame] };
for (let i = 1; i < kLoads; ++i) {
  loads.empty.push(await firstFrameOf('empty.html'));
  loads.program.push(await firstFrameOf('index.html'));
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
empty.firstFrame = median(loads.empty);
program.firstFrame = median(loads.program);
await server.close();

const wasm = readFileSync(join(buildFolder, 'quillow.wasm'));
const brotli = brotliCompressSync(wasm, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } });
const row = (name, r) => `${name.padEnd(14)} ${r.firstFrame.toFixed(1).padStart(10)} ${r.p50.toFixed(2).padStart(8)} ${r.p95.toFixed(2).padStart(8)} ${String(r.keys).padStart(5)}`;
console.log(`page           first (ms)  key p50  key p95  keys    (first frame: median of ${kLoads} loads)`);
console.log(row('empty canvas', empty));
console.log(row('Quillow', program));
console.log(`quillow.wasm: ${wasm.length} bytes, ${brotli.length} with brotli (quality 11)`);
