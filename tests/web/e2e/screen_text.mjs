// Reads the text of the page's canvas from its pixels: each 8 x 14 cell of two colours is the
// character of the program's font (src/console/font_8x14.cpp) whose shape its ink makes.
import { readFileSync } from 'node:fs';

// The printable characters' shapes, one string of 14 line bytes each, to the character.
export function fontShapes(sourceFolder) {
  const table = readFileSync(`${sourceFolder}/src/console/font_8x14.cpp`, 'utf8');
  const shapes = {};
  for (const match of table.matchAll(/\{\{([^}]*)\}\},\s*\/\/ (\d+)/g)) {
    const code = Number(match[2]);
    if (code < 32 || code > 126) continue;
    const key = match[1].split(',').map((b) => Number(b.trim())).join('.');
    if (!(key in shapes)) shapes[key] = String.fromCharCode(code);
  }
  return shapes;
}

// The screen as 25 lines of 80 characters ('?' for a cell no character makes), read in the page.
export async function screenText(page, shapes) {
  return page.evaluate((shapes) => {
    const canvas = document.getElementById('screen');
    const pixels = canvas.getContext('2d').getImageData(0, 0, 640, 350).data;
    const at = (x, y) => {
      const i = (y * 640 + x) * 4;
      return (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
    };
    const lines = [];
    for (let row = 0; row < 25; ++row) {
      let line = '';
      for (let column = 0; column < 80; ++column) {
        const x0 = column * 8;
        const y0 = row * 14;
        const paper = at(x0, y0);
        let ink = null;
        let two = true;
        const bytes = [];
        for (let y = 0; y < 14; ++y) {
          let byte = 0;
          for (let x = 0; x < 8; ++x) {
            const p = at(x0 + x, y0 + y);
            if (p !== paper) {
              if (ink === null) ink = p;
              if (p !== ink) two = false;
              byte |= 0x80 >> x;
            }
          }
          bytes.push(byte);
        }
        const shape = bytes.join('.');
        line += !two ? '?' : ink === null ? ' ' : shapes[shape] || '?';
      }
      lines.push(line);
    }
    return lines.join('\n');
  }, shapes);
}

// Waits until the screen shows `text`; the screen's last text in the failure.
export async function waitForText(page, shapes, text, timeout = 10000) {
  const end = Date.now() + timeout;
  let last = '';
  while (Date.now() < end) {
    last = await screenText(page, shapes);
    if (last.includes(text)) return last;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`the screen never showed "${text}"; it showed:\n${last}`);
}
