// Driving the real-time page: the reader's view, keys and clicks in its own
// 640x480 coordinates.

// The reader's view as the page reports it, or null before it is ready.
export function view(page) {
  return page.evaluate(() => window.zo63?.view?.() ?? null);
}

export function audioState(page) {
  return page.evaluate(() => window.zo63?.audioState?.() ?? null);
}

// Waits until test(view) holds; resolves to the view.
export async function waitForView(page, test, { timeout = 30_000, what = 'view' } = {}) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await view(page);
    if (test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`waited ${timeout} ms for ${what}; the view stayed ${JSON.stringify(last)}`);
}

// A click at (x, y) of the reader's 640x480 screen, wherever the canvas is
// placed and however it is scaled; the button is held as long as a person
// holds it (`hold` ms), or not at all with hold 0.
export async function clickReader(page, x, y, { button = 'left', hold = 80 } = {}) {
  const box = await page.locator('#zo63-canvas').boundingBox();
  await page.mouse.click(box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 480, {
    button,
    delay: hold,
  });
}
