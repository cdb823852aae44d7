// PNG frames decoded to their pixels and compared as RGB.
import { PNG } from 'pngjs';

export function decodePng(bytes) {
  const png = PNG.sync.read(Buffer.from(bytes));
  return { width: png.width, height: png.height, rgba: png.data };
}

export function decodeDataUrl(url) {
  const match = /^data:image\/png;base64,(.*)$/s.exec(url);
  if (!match) throw new Error(`not a PNG data URL: ${url.slice(0, 40)}...`);
  return decodePng(Buffer.from(match[1], 'base64'));
}

// null when both frames have the same size and RGB at every pixel; otherwise
// what differs first (size, or the first pixel in reading order) and how many
// pixels differ.
export function frameDifference(expected, actual) {
  if (expected.width !== actual.width || expected.height !== actual.height) {
    return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  }
  let first = null;
  let count = 0;
  for (let i = 0; i < expected.width * expected.height; i++) {
    const o = i * 4;
    const e = expected.rgba;
    const a = actual.rgba;
    if (e[o] !== a[o] || e[o + 1] !== a[o + 1] || e[o + 2] !== a[o + 2]) {
      count++;
      if (!first) {
        const rgb = (p) => `(${p[o]},${p[o + 1]},${p[o + 2]})`;
        first = `pixel (${i % expected.width},${Math.floor(i / expected.width)}) is ${rgb(a)}, expected ${rgb(e)}`;
      }
    }
  }
  return first && `${first}; ${count} pixels differ`;
}
