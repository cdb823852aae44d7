// The harness itself: the frame comparison and the static server must not
// let a difference or a wrong MIME type through unnoticed.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { PNG } from 'pngjs';
import { decodeDataUrl, frameDifference } from './lib/png.js';
import { parseScenario } from './lib/runs.js';
import { serveSite } from './lib/server.js';

function frame(width, height, paint = () => {}) {
  const rgba = Buffer.alloc(width * height * 4, 255);
  paint(rgba);
  return { width, height, rgba };
}

test('frame comparison', async (t) => {
  const cases = [
    { name: 'same pixels', actual: frame(4, 3), expected: null },
    { name: 'alpha alone is no difference', actual: frame(4, 3, (p) => (p[3] = 0)), expected: null },
    {
      name: 'one channel of one pixel',
      actual: frame(4, 3, (p) => (p[(2 * 4 + 1) * 4 + 2] = 7)),
      expected: 'pixel (1,2) is (255,255,7), expected (255,255,255); 1 pixels differ',
    },
    {
      name: 'first in reading order, all counted',
      actual: frame(4, 3, (p) => {
        p[(1 * 4 + 3) * 4] = 0;
        p[(2 * 4 + 0) * 4] = 0;
      }),
      expected: 'pixel (3,1) is (0,255,255), expected (255,255,255); 2 pixels differ',
    },
    { name: 'size', actual: frame(3, 4), expected: 'size 3x4, expected 4x3' },
  ];
  for (const c of cases) {
    await t.test(c.name, () => assert.equal(frameDifference(frame(4, 3), c.actual), c.expected));
  }
});

test('a shot read from its data URL', () => {
  const png = new PNG({ width: 2, height: 1 });
  png.data.set([1, 2, 3, 255, 4, 5, 6, 255]);
  const decoded = decodeDataUrl(`data:image/png;base64,${PNG.sync.write(png).toString('base64')}`);
  assert.deepEqual([decoded.width, decoded.height, [...decoded.rgba]], [2, 1, [1, 2, 3, 255, 4, 5, 6, 255]]);
  assert.throws(() => decodeDataUrl('data:image/jpeg;base64,AAAA'), /not a PNG data URL/);
});

test('a scenario names its configuration or none', () => {
  assert.equal(parseScenario('# cfg 0101024F\nwait 1\n').cfg, '0101024f');
  assert.equal(parseScenario('# a first run\nwait 1\n').cfg, null);
  assert.equal(parseScenario('# cfg 0101\nwait 1\n').cfg, null);
});

test('the static server', async (t) => {
  const root = await mkdtemp(path.join(os.tmpdir(), 'zo63-site-'));
  await writeFile(path.join(root, 'index.html'), '<p>page</p>');
  await writeFile(path.join(root, 'zo63.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  await writeFile(path.join(root, '..', path.basename(root) + '-secret'), 'outside');
  const site = await serveSite(root, { gzip: true });
  try {
    const cases = [
      { url: '', status: 200, type: 'text/html; charset=utf-8', body: '<p>page</p>' },
      { url: 'zo63.wasm', status: 200, type: 'application/wasm' },
      { url: 'missing.js', status: 404 },
      { url: `..%2f${path.basename(root)}-secret`, status: 404 },
      { url: `%2e%2e/${path.basename(root)}-secret`, status: 404 },
    ];
    for (const c of cases) {
      await t.test(c.url || '/', async () => {
        const response = await fetch(site.url + c.url);
        assert.equal(response.status, c.status);
        if (c.type) assert.equal(response.headers.get('content-type'), c.type);
        if (c.body) assert.equal(await response.text(), c.body);
      });
    }
  } finally {
    await site.close();
    await rm(root, { recursive: true, force: true });
    await rm(path.join(root, '..', path.basename(root) + '-secret'), { force: true });
  }
});
