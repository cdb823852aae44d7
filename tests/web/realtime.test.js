// The page as a reader opens it: no script, real time, the keyboard and the
// mouse on the canvas, music through Web Audio, the configuration kept in
// the browser's storage.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { launchChromium, openPage } from './lib/browser.js';
import { audioState, clickReader, view, waitForView } from './lib/page.js';
import { SITE } from './lib/paths.js';
import { decodePng } from './lib/png.js';
import { runNative } from './lib/runs.js';
import { serveSite } from './lib/server.js';

// Buttons of the menu's button bar, and the first article on the first page.
const MUSIC_BUTTON = [288, 445];
const SAVE_BUTTON = [370, 445];
const FIRST_ARTICLE = [400, 169];

// What the native reader writes for the same save-mode click and F12.
const SAVE_SCRIPT = `wait 20
key Space
wait 30
key Space
wait 30
click left 370 445
wait 3
click left 400 169
wait 5
click left 370 445
wait 3
key F12
wait 3
`;

let site;
let browser;

before(async () => {
  site = await serveSite(SITE);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await site?.close();
});

// First run: music yes, the first card; then the intro skipped to the menu.
async function answerFirstRun(page) {
  await waitForView(page, (v) => v === 'setup', { what: 'the first-run questions' });
  await page.locator('#zo63-canvas').focus();
  await page.waitForTimeout(500);
  await page.keyboard.press('i');
  await page.waitForTimeout(500);
  await page.keyboard.press('1');
  await waitForView(page, (v) => v === 'intro' || v === 'menu', { what: 'the intro' });
  await skipIntro(page);
}

async function skipIntro(page) {
  const end = Date.now() + 30_000;
  while ((await view(page)) !== 'menu' && Date.now() < end) {
    if ((await view(page)) === 'intro') await page.keyboard.press('Space');
    await page.waitForTimeout(300);
  }
  assert.equal(await view(page), 'menu', 'the intro gives way to the menu');
}

async function waitForAudio(page, state, message) {
  const end = Date.now() + 10_000;
  while ((await audioState(page)) !== state && Date.now() < end) await page.waitForTimeout(100);
  assert.equal(await audioState(page), state, message);
}

test('real time: first run, keys, a click, the music box playing, the configuration kept', async () => {
  const { context, page, errors } = await openPage(browser);
  try {
    await page.goto(`${site.url}index.html`);
    await answerFirstRun(page);

    const canvas = page.locator('#zo63-canvas');
    const style = await canvas.evaluate((c) => {
      const s = getComputedStyle(c);
      const r = c.getBoundingClientRect();
      return { cursor: s.cursor, rendering: s.imageRendering, ratio: r.width / r.height };
    });
    assert.equal(style.cursor, 'none', "the browser's pointer is hidden over the canvas");
    assert.equal(style.rendering, 'pixelated', 'crisp pixels');
    assert.ok(Math.abs(style.ratio - 4 / 3) < 0.01, `4:3 canvas, got ${style.ratio}`);
    assert.ok(await page.locator('#zo63-fullscreen').isVisible(), 'a fullscreen button');

    // Keys: Enter opens the current entry, Esc goes back; arrows do not scroll.
    await page.keyboard.press('ArrowDown', { delay: 60 });
    await page.waitForTimeout(200);
    await page.keyboard.press('Enter', { delay: 60 });
    const opened = await waitForView(page, (v) => v === 'article' || v === 'picture', { what: 'Enter' });
    await page.keyboard.press(opened === 'article' ? 'Escape' : 'Space');
    await waitForView(page, (v) => v === 'menu', { what: 'the way back to the menu' });
    for (const key of ['ArrowDown', 'ArrowUp', 'PageDown', 'PageUp', 'Space']) await page.keyboard.press(key);
    assert.deepEqual(
      await page.evaluate(() => [window.scrollX, window.scrollY]),
      [0, 0],
      'the page does not scroll on the reader keys',
    );

    // A click on the music button opens the music box; Enter plays the bar's tune.
    await clickReader(page, ...MUSIC_BUTTON);
    await waitForView(page, (v) => v === 'music', { what: 'the music box' });
    await page.keyboard.press('Enter');
    await waitForAudio(page, 'running', 'the audio context plays');
    assert.equal(await view(page), 'music', 'the box stays open while the tune plays');
    await page.keyboard.press('Escape');
    await waitForView(page, (v) => v === 'menu', { what: 'Esc from the music box' });

    // Silence (F3) lets the audio context rest; a tune (F1) wakes it again.
    await page.keyboard.press('F3');
    await waitForAudio(page, 'suspended', 'the audio context rests while nothing plays');
    await page.keyboard.press('F1');
    await waitForAudio(page, 'running', 'the audio context plays the first tune again');

    // The answers were kept: a reload asks nothing and goes to the intro.
    await page.waitForTimeout(1000);
    await page.reload();
    await waitForView(page, (v) => v === 'intro' || v === 'menu', {
      what: 'the intro after a reload (a stored configuration)',
    });
    await skipIntro(page);
    assert.deepEqual(errors, [], 'page errors');
  } finally {
    await context.close();
  }
});

test('real time: save mode and F12 offer downloads; modules and configuration stay in the page', async () => {
  const { context, page, errors } = await openPage(browser);
  const downloads = [];
  page.on('download', (download) => downloads.push(download));
  try {
    await page.goto(`${site.url}index.html`);
    await answerFirstRun(page);
    assert.deepEqual(
      downloads.map((d) => d.suggestedFilename()),
      [],
      'the configuration and the extracted modules stay in the page',
    );
    downloads.length = 0;

    // Save mode and F12: the files come as downloads, as the native reader writes them.
    const native = await runNative({ script: SAVE_SCRIPT, cfg: '0101024f' });
    await clickReader(page, ...SAVE_BUTTON);
    await waitForView(page, (v) => v === 'save', { what: 'save mode' });
    await clickReader(page, ...FIRST_ARTICLE);
    await page.waitForTimeout(500);
    await clickReader(page, ...SAVE_BUTTON);
    await waitForView(page, (v) => v === 'menu', { what: 'the end of save mode' });
    await page.keyboard.press('F12');
    const due = Date.now() + 10_000;
    while (downloads.length < native.files.size && Date.now() < due) await page.waitForTimeout(100);
    const offered = new Map();
    for (const d of downloads) offered.set(d.suggestedFilename(), await readFile(await d.path()));
    assert.deepEqual([...offered.keys()].sort(), [...native.files.keys()].sort(), 'downloads');
    assert.ok(native.files.get('VX63CIKK.024').equals(offered.get('VX63CIKK.024')), 'the saved article, byte for byte');
    const shot = decodePng(offered.get('ZO63_000.PNG'));
    assert.deepEqual([shot.width, shot.height], [640, 480], 'the F12 screenshot');

    assert.deepEqual(errors, [], 'page errors');
  } finally {
    await context.close();
  }
});
