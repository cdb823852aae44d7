// The README's picture of the page: a first visit in headless Chromium
// answered (music off, the first card), the intro skipped, the menu shown.
// Usage: node browser_shot.js OUT.png (after scripts/web.sh).
import { launchChromium, openPage } from './lib/browser.js';
import { waitForView } from './lib/page.js';
import { SITE } from './lib/paths.js';
import { serveSite } from './lib/server.js';

const out = process.argv[2];
if (!out) {
  console.error('usage: node browser_shot.js OUT.png');
  process.exit(2);
}
const site = await serveSite(SITE);
const browser = await launchChromium();
try {
  const { page } = await openPage(browser, { viewport: { width: 960, height: 600 } });
  await page.goto(`${site.url}index.html`);
  await waitForView(page, (v) => v === 'setup');
  await page.locator('#zo63-canvas').focus();
  await page.keyboard.press('n');
  await page.waitForTimeout(300);
  await page.keyboard.press('1');
  await waitForView(page, (v) => v === 'intro');
  while ((await page.evaluate(() => window.zo63.view())) === 'intro') {
    await page.keyboard.press('Space');
    await page.waitForTimeout(500);
  }
  await waitForView(page, (v) => v === 'menu');
  await page.mouse.move(0, 0);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: out });
} finally {
  await browser.close();
  await site.close();
}
