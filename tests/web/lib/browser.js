// Debian's Chromium, headless, through playwright-core: never a browser of
// playwright's own. playwright-core starts it on a new, empty profile folder
// and removes that folder when the browser closes.
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.ZO63_CHROMIUM ?? '/usr/bin/chromium';

const ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  // Music starts on the reader's own schedule; a test's synthetic input may
  // not count as a user gesture.
  '--autoplay-policy=no-user-gesture-required',
];

export function launchChromium() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: ARGS });
}

// A page in a context of its own (its own storage), with the page's console
// errors, uncaught exceptions and failed loads collected in `errors`.
export async function openPage(browser, { viewport = { width: 1024, height: 768 } } = {}) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
  page.on('console', (message) => {
    // Failed loads are reported below with their address.
    if (message.type() === 'error' && !message.text().startsWith('Failed to load resource')) {
      errors.push(`console: ${message.text()}`);
    }
  });
  page.on('response', (response) => {
    // The browser asks for /favicon.ico on its own; the page need not have one.
    const url = new URL(response.url());
    if (response.status() >= 400 && url.pathname !== '/favicon.ico') {
      errors.push(`HTTP ${response.status()}: ${url.pathname}`);
    }
  });
  return { context, page, errors };
}
