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
// `watch(page)`, when given, runs before the page is loaded.
export function pageOpener(contextOptions = {}) {
  let browser;
  before(async () => {
    assert.ok(base, 'HOSTMUSTER_PAGE_URL is not set: run scripts/test-web');
    browser = await chromium.launch({executablePath: '/usr/bin/chromium',
                                     args: ['--no-sandbox', '--disable-gpu']});
  });
  after(async () => { await browser?.close(); });
  return async (fragment = '', options = kDesktop, watch = null) => {
    const context = await browser.newContext({...options, ...contextOptions});
    const page = await context.newPage();
    if (watch) watch(page);
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(base + (fragment ? '#' + fragment : ''));
    await page.waitForSelector('body[data-ready=true]');
    return {context, page, errors};
  };
}

// hostmuster-cli's options for the inputs of a link's fragment; keys left
// out keep the start state, as they do on the page.
export function cliInputs(fragment) {
  const p = new URLSearchParams(fragment);
  const args = [];
  if (p.has('army')) args.push('--army', p.get('army'));
  if (p.has('points')) args.push('--points', p.get('points'));
  if (p.get('magic') === '0') args.push('--no-magic');
  if (p.get('orb') === '1') args.push('--orb');
  if (p.get('honours') === '1') args.push('--honours');
  if (p.get('max') && p.get('max') !== 'off') args.push('--max', p.get('max'));
  if (p.get('min') && p.get('min') !== 'off') args.push('--min', p.get('min'));
  return args;
}

// Clicks the bar's action `id`, opening the menu first where the page
// gathers its actions in one (narrow screens).
export async function chooseAction(page, id) {
  if (!await page.isVisible('#' + id) && await page.isVisible('#actions-menu')) {
    await page.click('#actions-menu');
  }
  await page.click('#' + id);
}
