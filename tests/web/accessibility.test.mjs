// The page for every player: axe-core's checks at phone and desktop sizes in
// light and dark (the Statistics view among them), the keyboard alone, the dark colour scheme and its print
// sheet, the seed of the shown list, and captions clear of their frames.
// scripts/test-web serves the page and sets HOSTMUSTER_PAGE_URL.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import {describe, test} from 'node:test';

import {base, chooseAction, kDesktop, kPhone, pageOpener, root} from './browser.mjs';

const shots = root + 'build-web/screenshots/';
const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const kSizes = {desktop: kDesktop, phone: kPhone};
const kLink = 'army=6&points=2000&magic=1&orb=0&honours=1&max=double&min=off';
const kRefusedLink = 'army=14&seed=1';
// A link that brings a player's own army: listed in italics, and offered
// to keep.
const kArmyLink = 'players-army=Goblin%20Horde;house%20rules;Warboss;100;5;5;;;;' +
                  'Goblins,Inf,30,0,30,60,standard;Wolf%20Riders,Cav,45,0,10,30,standard&seed=7';

// Violations below "serious" that axe reports and the page keeps, rule id to
// its reason. None today; anything not listed fails, so that a new finding
// is looked at and either mended or listed here with its reason.
const kAccepted = {};

const open = pageOpener();

// axe-core's findings on the page as it is, one line each.
async function axeFindings(page) {
  await page.addScriptTag({path: axeSource});
  const violations = await page.evaluate(async () => {
    const results = await window.axe.run(document, {resultTypes: ['violations']});
    return results.violations.map((v) => ({id: v.id, impact: v.impact,
                                          nodes: v.nodes.map((n) => n.target.join(' '))}));
  });
  return violations.map((v) => `${v.impact} ${v.id}: ${v.nodes.join(', ')}`);
}

// Each text the page paints whose contrast against what is painted behind
// it falls short of WCAG AA (4.5:1, or 3:1 for large text), one line each.
// axe-core judges a table's caption against the table's own background,
// while the caption is painted on the page's; this walks up to the colour
// actually painted. Greyed captions of controls that are not offered, and
// disabled controls, are exempt, as WCAG exempts them.
async function paintedContrastFaults(page) {
  return page.evaluate(() => {
    const channels = (css) => css.match(/[\d.]+/g).map(Number);
    const luminance = (css) => {
      const [r, g, b] = channels(css).slice(0, 3).map((c) => {
        const value = c / 255;
        return value <= 0.04045 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const ratio = (one, other) => {
      const [a, b] = [luminance(one) + 0.05, luminance(other) + 0.05];
      return Math.max(a, b) / Math.min(a, b);
    };
    const behind = (element) => {
      const ground = element.closest('svg')?.querySelector('.chart-ground');
      if (ground) return getComputedStyle(ground).fill;
      const caption = element.closest('caption');
      for (let at = element; at; at = at.parentElement) {
        // A table paints its background behind its cells, not its caption.
        if (caption && at === caption.parentElement) continue;
        const back = getComputedStyle(at).backgroundColor;
        const [, , , alpha = 1] = channels(back);
        if (alpha > 0) return back;
      }
      return 'rgb(255, 255, 255)';
    };
    const faults = [];
    const seen = new Set();
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      if (!node.textContent.trim() || seen.has(element)) continue;
      seen.add(element);
      const box = element.getBoundingClientRect();
      const style = getComputedStyle(element);
      if (box.width === 0 || box.height === 0 || style.visibility !== 'visible' ||
          element.closest('.grey, :disabled, .offscreen, option')) {
        continue;
      }
      const text = element.closest('svg') ? style.fill : style.color;
      const size = parseFloat(style.fontSize);
      const large = size >= 24 || (Number(style.fontWeight) >= 700 && size >= 18.66);
      const got = ratio(text, behind(element));
      if (got < (large ? 3 : 4.5)) {
        faults.push(`${element.tagName.toLowerCase()} "${node.textContent.trim().slice(0, 30)}": ` +
                    `${text} on ${behind(element)}, ${got.toFixed(2)}:1`);
      }
    }
    return faults;
  });
}

describe('axe-core finds nothing serious', () => {
  for (const [size, options] of Object.entries(kSizes)) {
    for (const colorScheme of ['light', 'dark']) {
      test(`${size}, ${colorScheme}: start, after Generate, and a refused link`, async () => {
        const {context, page, errors} = await open('', {...options, colorScheme});
        const found = {start: await axeFindings(page)};
        const painted = {start: await paintedContrastFaults(page)};
        await page.click('#CmdGenerate');
        found.generated = await axeFindings(page);
        await page.goto('about:blank');
        await page.goto(base + '#' + kRefusedLink);
        await page.waitForSelector('body[data-ready=true]');
        assert.equal(await page.isVisible('#message'), true);
        found.refused = await axeFindings(page);
        // The Statistics view with its charts and tables drawn.
        await page.goto('about:blank');
        await page.goto(base + '#' + kLink + '&seed=1234&view=stats&lists=1000');
        await page.waitForSelector('#stats-view[data-state=done]', {timeout: 120000});
        found.statistics = await axeFindings(page);
        painted.statistics = await paintedContrastFaults(page);
        // My Collection open over the page, one count marked as wrong, and
        // then a list with a row kept.
        await page.goto('about:blank');
        await page.goto(base + '#' + kLink + '&seed=1234');
        await page.waitForSelector('body[data-ready=true]');
        await chooseAction(page, 'collection-open');
        await page.fill('#own-2', 'x');
        found.collection = await axeFindings(page);
        painted.collection = await paintedContrastFaults(page);
        await page.fill('#own-2', '');
        await page.click('#collection-close');
        await page.locator('button.keep').first().click();
        found.kept = await axeFindings(page);
        painted.kept = await paintedContrastFaults(page);
        await page.goto('about:blank');
        await page.goto(base + '#' + kArmyLink);
        await page.waitForSelector('#army-offer');
        found.army = await axeFindings(page);
        painted.army = await paintedContrastFaults(page);
        // The bar's actions as a phone shows them: in a menu, open.
        if (await page.isVisible('#actions-menu')) {
          await page.click('#actions-menu');
          found.menu = await axeFindings(page);
          painted.menu = await paintedContrastFaults(page);
        }
        for (const [state, lines] of Object.entries(found)) {
          const unexpected = lines.filter((line) => !(line.split(' ')[1].slice(0, -1) in kAccepted));
          assert.deepEqual(unexpected, [], `${size} ${colorScheme} ${state}`);
        }
        for (const [state, faults] of Object.entries(painted)) {
          assert.deepEqual(faults, [], `${size} ${colorScheme} ${state}: text against what is behind it`);
        }
        assert.deepEqual(errors, []);
        await context.close();
      });
    }
  }
});

describe('the keyboard alone', () => {
  for (const [size, options] of Object.entries(kSizes)) {
    test(`${size}: Tab reaches every control once, in order, each with a visible focus`, async () => {
      const {context, page} = await open(kLink + '&seed=1234', options);
      // Every control a pointer can use, in the order of the document.
      const controls = await page.evaluate(() => [...document.querySelectorAll(
          'button:not([disabled]):not([hidden]), input:not([disabled]), [tabindex="0"]')]
          .filter((element) => element.getClientRects().length > 0)
          .map((element) => element.id));
      // From wherever the focus starts, round the page and back: past the
      // last control the focus leaves the page and comes in at the top.
      const visited = [];
      for (let i = 0; i < 2 * controls.length + 2; ++i) {
        await page.keyboard.press('Tab');
        const focus = await page.evaluate(() => {
          const element = document.activeElement;
          const style = getComputedStyle(element);
          return {id: element.id, left: element === document.body,
                  outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2};
        });
        if (focus.left) continue;
        if (focus.id === visited[0]?.id) break;
        visited.push(focus);
      }
      const bar = size === 'desktop'
        ? ['copy', 'print', 'download-json', 'download-txt', 'share', 'list-open', 'collection-open',
           'army-open', 'stats', 'together-open']
        : ['actions-menu'];
      const top = visited.findIndex((focus) => focus.id === bar[0]);
      visited.push(...visited.splice(0, top));
      // Radio buttons of one group are one stop (arrows move within it); a
      // group with none checked is entered at its first.
      const stops = visited.map((focus) => focus.id);
      for (const id of controls) {
        const radio = /^Opt(Max|Min)/.exec(id);
        if (radio && stops.some((stop) => stop.startsWith(radio[0]))) continue;
        assert.ok(stops.includes(id), `${id} is never reached: ${stops.join(' ')}`);
      }
      assert.equal(new Set(stops).size, stops.length, stops.join(' '));
      for (const focus of visited) assert.ok(focus.outline, `${focus.id} shows no focus ring`);
      // The list's actions in the bar, then the window's controls in the
      // window's own order; the result columns only where they are shown.
      const columns = size === 'desktop';
      // Then the keep toggles of the list's unit rows.
      const toggles = await page.locator('button.keep').evaluateAll((all) => all.map((b) => b.id));
      assert.ok(toggles.length > 0);
      assert.deepEqual(stops, [
        ...bar, 'Text1', 'CmdGenerate', 'CmdExt', 'List1', 'Check1', 'Check2', 'Checkmin',
        ...(columns ? ['List2', 'List3'] : []), 'CheckTryOrb', 'CheckMax', 'OptMaxDouble',
        ...(columns ? ['List4'] : []), ...toggles,
      ]);
      await context.close();
    });

    test(`${size}: the list is announced as a table with its column headers`, async () => {
      const {context, page} = await open(kLink + '&seed=1234', options);
      const table = page.getByRole('table');
      assert.equal(await table.count(), 1);
      const headers = await table.getByRole('columnheader').allTextContents();
      assert.deepEqual(headers, ['Count', 'Unit', 'Points', 'Keep']);
      const lines = await page.locator('#List2 > div').count();
      assert.equal(await table.getByRole('row').count(), lines + 1);
      const first = await table.getByRole('row').nth(1).getByRole('cell').allTextContents();
      assert.deepEqual(first, ['1', 'General', '155', '']);
      // A unit row's toggle is named for the row it keeps.
      const unit = table.getByRole('row').filter({has: page.getByRole('button')}).first();
      const [count, name] = await unit.getByRole('cell').allTextContents();
      assert.deepEqual([count, name], ['1', 'Wizards']);
      const toggle = unit.getByRole('button', {name: 'Keep 1 Wizards', exact: true});
      assert.equal(await toggle.getAttribute('aria-pressed'), 'false');
      await context.close();
    });
  }
});

// WCAG's contrast ratio of two CSS colours "rgb(r, g, b)".
function contrast(one, other) {
  const luminance = (css) => {
    const [r, g, b] = css.match(/\d+(\.\d+)?/g).slice(0, 3).map((c) => {
      const value = Number(c) / 255;
      return value <= 0.04045 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [a, b] = [luminance(one) + 0.05, luminance(other) + 0.05];
  return Math.max(a, b) / Math.min(a, b);
}

describe('dark mode', () => {
  test('follows the colour scheme; the print sheet stays black on white', async () => {
    const {context, page} = await open(kLink + '&seed=1234', {...kDesktop, colorScheme: 'dark'});
    const colours = (selector) => page.locator(selector).evaluate((element) => {
      const style = getComputedStyle(element);
      return {text: style.color, back: style.backgroundColor};
    });
    const body = await colours('body');
    assert.ok(contrast(body.back, 'rgb(0, 0, 0)') < 2, `dark page: ${body.back}`);
    for (const selector of ['body', '#window', '#List2', '#Text1', '#CmdGenerate']) {
      const {text, back} = await colours(selector);
      assert.ok(contrast(text, back) >= 4.5, `${selector}: ${text} on ${back}`);
    }
    fs.mkdirSync(shots, {recursive: true});
    await page.screenshot({path: shots + 'desktop-dark.png'});

    await page.emulateMedia({media: 'print', colorScheme: 'dark'});
    assert.deepEqual(await colours('body'), {text: 'rgb(0, 0, 0)', back: 'rgb(255, 255, 255)'});
    assert.deepEqual(await colours('#list-table'),
                     {text: 'rgb(0, 0, 0)', back: 'rgb(255, 255, 255)'});
    await context.close();
  });

  test('phone, dark: a picture for the README', async () => {
    const {context, page} = await open(kLink + '&seed=1234', {...kPhone, colorScheme: 'dark'});
    await page.locator('#sheet').scrollIntoViewIfNeeded();
    await page.evaluate(() => document.getElementById('CmdGenerate').scrollIntoView());
    fs.mkdirSync(shots, {recursive: true});
    await page.screenshot({path: shots + 'phone-list-dark.png'});
    if (process.env.HOSTMUSTER_UPDATE_DOCS === '1') {
      fs.copyFileSync(shots + 'phone-list-dark.png', root + 'docs/web-phone-list-dark.png');
    }
    await context.close();
  });
});

describe('desktop details', () => {
  test('the seed of the shown list is on the page, as in the window', async () => {
    const {context, page} = await open('', kDesktop);
    assert.equal(await page.isVisible('#seed-status'), false);
    await page.click('#CmdGenerate');
    const seed = new URLSearchParams(new URL(page.url()).hash.slice(1)).get('seed');
    assert.equal(await page.textContent('#seed-status'), `Seed ${seed} \u00b7 Dwarf \u00b7 1000`);
    await page.goto('about:blank');
    await page.goto(base + '#' + kLink.replace('points=2000', 'points=400') +
                    '&seed=18446744073709551615');
    await page.waitForSelector('body[data-ready=true]');
    // The target after the run, as the window shows it.
    assert.equal(await page.textContent('#seed-status'),
                 'Seed 18446744073709551615 \u00b7 High Elf \u00b7 1000');
    assert.equal(await page.isVisible('#seed-status'), true);
    await context.close();
  });

  test('"Use Min" and "Use Max" stop short of their option group\'s frame', async () => {
    const {context, page} = await open('', kDesktop);
    for (const [check, frame] of [['Checkmin', 'Frame2'], ['CheckMax', 'Frame3']]) {
      const caption = await page.locator(`#${check} + span`).evaluate((span) => {
        const range = document.createRange();
        range.selectNodeContents(span);
        return range.getBoundingClientRect().right;
      });
      const border = (await page.locator('#' + frame).boundingBox()).x;
      assert.ok(caption < border, `${check}: caption ends at ${caption}, frame at ${border}`);
    }
    await page.screenshot({path: shots + 'desktop-captions.png', clip: {x: 440, y: 180, width: 220, height: 150}});
    await context.close();
  });
});
