// What the page's browser tests share: the page's address, the window
// sizes, and one Debian chromium per test file that opens the page ready
// for use.
import assert from 'node:assert/strict';
import {after, before} from 'node:test';

import {chromium} from 'playwright-core';

export const root = new URL('../../', import.meta.url).pathname;
// scripts/test-web serves the page and sets HOSTMUSTER_PAGE_URL.
export const base = process.env.HOSTMUSTER_PAGE_URL;
export const nativeBuild = process.env.HOSTMUSTER_NATIVE_BUILD || root + 'build';

export const kDesktop = {viewport: {width: 1280, height: 800}};
export const kPhone = {viewport: {width: 360, height: 740}, isMobile: true, hasTouch: true};

// Starts the browser before the calling file's tests and closes it after
// them. Returns open(fragment, options): a page in a context of its own
// (its own service worker and storage, with `contextOptions` added),
// loaded at `fragment` and ready for use, with the page's errors collected.
export function pageOpener(contextOptions = {}) {
  let browser;
  before(async () => {
    assert.ok(base, 'HOSTMUSTER_PAGE_URL is not set: run scripts/test-web');
    browser = await chromium.launch({executablePath: '/usr/bin/chromium',
                                     args: ['--no-sandbox', '--disable-gpu']});
  });
  after(async () => { await browser?.close(); });
  return async (fragment = '', options = kDesktop) => {
    const context = await browser.newContext({...options, ...contextOptions});
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(base + (fragment ? '#' + fragment : ''));
    await page.waitForSelector('body[data-ready=true]');
    return {context, page, errors};
  };
}
