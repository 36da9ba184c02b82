// Draws the page's PNG icons (192 and 512 pixels), the letter Я of icon.svg in whole pixels.
// Usage: node tools/web_icons.mjs OUTPUT_FOLDER
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

// The 16 x 16 picture of icon.svg: '#' white, '.' the page's cyan.
const kPicture = [
  '................', '................', '................', '.....######.....',
  '....##....##....', '....##....##....', '....##....##....', '.....#######....',
  '......##..##....', '......##..##....', '.....##...##....', '.....##...##....',
  '....##....##....', '................', '................', '................',
];

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}
function png(size) {
  const rows = [];
  for (let y = 0; y < size; ++y) {
    const row = Buffer.alloc(1 + size * 3);
    for (let x = 0; x < size; ++x) {
      const white = kPicture[Math.floor((y * 16) / size)][Math.floor((x * 16) / size)] === '#';
      row.set(white ? [255, 255, 255] : [0, 170, 170], 1 + x * 3);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(Buffer.concat(rows))), chunk('IEND', Buffer.alloc(0))]);
}
for (const size of [192, 512]) writeFileSync(`${process.argv[2]}/icon-${size}.png`, png(size));
