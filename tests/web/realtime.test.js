// The page as a reader opens it: no script, real time, the keyboard and the
// mouse on the canvas, music through Web Audio, the configuration kept in
// the browser's storage.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium, openPage } from './lib/browser.js';
import { audioState, clickReader, view, waitForView } from './lib/page.js';
import { SITE } from './lib/paths.js';
import { serveSite } from './lib/server.js';

// The music button of the menu's button bar.
const MUSIC_BUTTON = [288, 445];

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
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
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
    const end = Date.now() + 10_000;
    while ((await audioState(page)) !== 'running' && Date.now() < end) await page.waitForTimeout(100);
    assert.equal(await audioState(page), 'running', 'the audio context plays');
    assert.equal(await view(page), 'music', 'the box stays open while the tune plays');
    await page.keyboard.press('Escape');
    await waitForView(page, (v) => v === 'menu', { what: 'Esc from the music box' });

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
