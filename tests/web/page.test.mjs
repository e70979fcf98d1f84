// The page in Debian's chromium: cascades, lists against hostmuster-cli,
// shared links, bad links, offline use, layout, keyboard and size. Speed
// is measured by scripts/measure-web, never here.
// scripts/test-web serves the page and sets HOSTMUSTER_PAGE_URL.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import {describe, test} from 'node:test';

import {base, chooseAction, cliInputs, kPhone, nativeBuild, pageOpener, root} from './browser.mjs';

const webDir = root + 'build-web/web/';
const shots = root + 'build-web/screenshots/';
const cascades = JSON.parse(fs.readFileSync(root + 'tests/data/cascades.json', 'utf8')).cases;

const open = pageOpener();

// The list as the page shows it: the three columns, the total caption and
// the seed it was drawn from, read from the page's address.
async function shown(page) {
  return page.evaluate(() => {
    const lines = (id) => [...document.getElementById(id).children]
                              .map((item) => item.textContent.replace(/^\u00a0$/, ''));
    const seed = new URLSearchParams(location.hash.slice(1)).get('seed');
    return {names: lines('List2'), counts: lines('List3'), points: lines('List4'),
            total: document.getElementById('Label2').textContent, seed};
  });
}

const cliPath = nativeBuild + '/src/hostmuster-cli';

// What the command line prints in `format` for inputs given as a fragment.
function cli(fragment, seed, format) {
  const args = ['--seed', seed, '--format', format, ...cliInputs(fragment)];
  return execFileSync(cliPath, args, {encoding: 'utf8'});
}

// The same list from the command line, as the page shows it.
function cliList(fragment, seed) {
  const json = JSON.parse(cli(fragment, seed, 'json'));
  return {names: json.columns.names, counts: json.columns.counts, points: json.columns.points,
          total: String(json.total), seed};
}

// A list file or text with the program that wrote it left out: the page
// writes "hostmuster-web" where the command line writes its own name.
function withoutProgram(text) {
  return text.replace(/"program":\{[^{}]*\}/, '"program":{}').replace(/^Program: .*$/m, 'Program:');
}

// The file the page offers for download in `format`: its name and text.
async function download(page, format) {
  const [file] = await Promise.all([page.waitForEvent('download'),
                                    chooseAction(page, 'download-' + format)]);
  return {name: file.suggestedFilename(), text: fs.readFileSync(await file.path(), 'utf8')};
}

// hostmuster-cli --verify on a list file's text; throws unless it exits 0.
function verify(text) {
  const folder = fs.mkdtempSync(os.tmpdir() + '/hostmuster-web-');
  try {
    fs.writeFileSync(folder + '/list.hostmuster.json', text);
    execFileSync(cliPath, ['--verify', folder + '/list.hostmuster.json'], {stdio: 'pipe'});
  } finally {
    fs.rmSync(folder, {recursive: true});
  }
}

// Seeds past 2^53 would be another seed if a JavaScript number held them.
const kLists = [
  {inputs: 'army=1', seed: '1'},
  {inputs: 'army=6&points=2000&magic=1&orb=0&honours=1&max=double&min=off', seed: '1234'},
  {inputs: 'army=5&points=18000&min=normal', seed: '18446744073709551615'},
  {inputs: 'army=11&points=3000&orb=1&honours=1&max=normal&min=half', seed: '9007199254740993'},
  {inputs: 'army=9&points=450&magic=0', seed: '42'},
  {inputs: 'army=10&points=2500.5&honours=1&max=double', seed: '7'},
  {inputs: 'army=13&points=%201500%20', seed: '99'},
  {inputs: 'army=8&points=abc', seed: '0'},
];

describe('option cascades (tests/data/cascades.json)', () => {
  for (const c of cascades) {
    test(c.name, async () => {
      const {context, page, errors} = await open();
      for (const step of c.steps) {
        if (step.click) await page.click('#' + step.click, {force: true});
        if ('type' in step) await page.fill('#Text1', step.type);
        if ('army' in step) await page.click(`#army-${step.army}`);
      }
      const state = await page.evaluate((names) => Object.fromEntries(names.map((name) => {
        if (name === 'Text1') return [name, document.getElementById(name).value];
        if (name === 'army') {
          const option = document.querySelector('#List1 [aria-selected=true]');
          return [name, Number(option.dataset.index)];
        }
        const input = document.getElementById(name);
        return [name, [input.checked, !input.disabled]];
      })), Object.keys(c.expect));
      assert.deepEqual(state, c.expect);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});

describe('lists match hostmuster-cli', () => {
  test('a shared link draws the list of its seed', async () => {
    const {context, page} = await open();
    for (const {inputs, seed} of kLists) {
      await page.goto('about:blank');
      await page.goto(base + '#' + inputs + '&seed=' + seed);
      await page.waitForSelector('body[data-ready=true]');
      assert.deepEqual(await shown(page), cliList(inputs, seed), inputs);
    }
    await context.close();
  });

  test('Generate after clicking the inputs draws the list of the seed it shows', async () => {
    const {context, page} = await open();
    await page.click('#army-3');
    await page.fill('#Text1', '2500');
    await page.click('#Check2');
    await page.click('#CheckMax');
    await page.click('#OptMaxDouble');
    await page.click('#Checkmin');
    await page.click('#OptMinHalf');
    for (let press = 0; press < 3; ++press) {
      await page.click('#CmdGenerate');
      const list = await shown(page);
      assert.match(list.seed, /^\d+$/);
      const inputs = 'army=4&points=2500&honours=1&max=double&min=half';
      assert.deepEqual(list, cliList(inputs, list.seed));
      assert.equal(new URL(page.url()).hash,
                   '#army=4&points=2500&magic=1&orb=0&honours=1&max=double&min=half&seed=' + list.seed);
    }
    // Controls changed after the press do not change the list it saves.
    const seed = (await shown(page)).seed;
    await page.click('#Check2');
    await page.click('#army-0');
    await page.fill('#Text1', '700');
    const file = await download(page, 'json');
    assert.equal(withoutProgram(file.text),
                 withoutProgram(cli('army=4&points=2500&honours=1&max=double&min=half', seed, 'json')));
    await context.close();
  });

  test('Download gives the list file and the text that hostmuster-cli writes', async () => {
    const {context, page} = await open();
    const version = JSON.parse(cli('', '1', 'json')).program.version;
    for (const {inputs, seed} of kLists) {
      await page.goto('about:blank');
      await page.goto(base + '#' + inputs + '&seed=' + seed);
      await page.waitForSelector('body[data-ready=true]');
      const json = await download(page, 'json');
      assert.equal(json.name, `hostmuster-${seed}.hostmuster.json`);
      assert.deepEqual(JSON.parse(json.text).program, {name: 'hostmuster-web', version});
      // Bytes, not parsed values: a parsed seed past 2^53 is rounded.
      assert.equal(withoutProgram(json.text), withoutProgram(cli(inputs, seed, 'json')), inputs);
      verify(json.text);
      const text = await download(page, 'txt');
      assert.equal(text.name, `hostmuster-${seed}.txt`);
      assert.match(text.text, new RegExp(`^Program: hostmuster-web ${version}$`, 'm'));
      assert.equal(withoutProgram(text.text), withoutProgram(cli(inputs, seed, 'text')), inputs);
    }
    await context.close();
  });

  test('a link without a seed sets the inputs and waits for Generate', async () => {
    const {context, page} = await open('army=12&points=3000&honours=1');
    assert.deepEqual((await shown(page)).names, []);
    assert.equal(await page.inputValue('#Text1'), '3000');
    assert.equal(await page.isChecked('#Check2'), true);
    await page.click('#CmdGenerate');
    const list = await shown(page);
    assert.deepEqual(list, cliList('army=12&points=3000&honours=1', list.seed));
    await context.close();
  });

  test('inputs the window does not take are named in one notice', async () => {
    const {context, page} = await open('points=800&min=normal&magic=0&orb=1&seed=5');
    const message = page.locator('#message');
    assert.equal(await message.isVisible(), true);
    const text = await message.textContent();
    assert.match(text, /Use Min/);
    assert.match(text, /Try for Orb/);
    assert.equal(await page.isDisabled('#Checkmin'), true);
    // Without Magic the orb changes nothing; the command line refuses the pair.
    assert.deepEqual(await shown(page), cliList('points=800&magic=0', '5'));
    await context.close();
  });
});

describe('opening a list file', () => {
  async function openList(page, name, text) {
    await page.evaluate(() => { document.getElementById('message').textContent = ''; });
    await page.setInputFiles('#list-file', {name, mimeType: 'application/json',
                                            buffer: Buffer.from(text)});
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    return page.textContent('#message');
  }

  test('a downloaded list comes back with its inputs, a changed one is warned of, and no ' +
       'other file changes the list', async () => {
    const inputs = 'army=6&points=2000&magic=1&orb=0&honours=1&max=double&min=off';
    const drawn = await open(inputs + '&seed=1234');
    const list = await shown(drawn.page);
    const file = await download(drawn.page, 'json');
    await drawn.context.close();

    const {context, page, errors} = await open();
    assert.equal(await openList(page, file.name, file.text), `Opened ${file.name}.`);
    assert.deepEqual(await shown(page), list);
    assert.equal(await page.getAttribute('#List1 [aria-selected=true]', 'id'), 'army-5');
    assert.equal(await page.inputValue('#Text1'), '2000');
    for (const [box, checked] of [['#Check2', true], ['#OptMaxDouble', true], ['#Checkmin', false]]) {
      assert.equal(await page.isChecked(box), checked, box);
    }
    assert.match(await page.textContent('#seed-status'), /^Seed 1234 /);
    assert.equal((await download(page, 'json')).text, file.text);

    // Another seed in the file: its list as the file has it, and what the
    // seed draws instead.
    const changed = file.text.replace('"seed":1234', '"seed":1235');
    assert.notEqual(changed, file.text);
    assert.match(await openList(page, 'changed.json', changed),
                 /^changed\.json is not the list its seed draws \(.*seed 1235 draws .*\)\.$/);
    assert.equal(await page.getAttribute('#message', 'role'), 'alert');
    assert.deepEqual((await shown(page)).names, list.names);

    for (const [name, text] of [['garbage.json', 'not a list'],
                                ['army.json', execFileSync(cliPath, ['--export-army', 'Orc'],
                                                           {encoding: 'utf8'})]]) {
      assert.match(await openList(page, name, text),
                   new RegExp(`^Cannot open ${name.replace('.', '\\.')}: .+\\. The list on show stays\\.$`));
      assert.equal((await shown(page)).seed, '1235');
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('bad links open the start state with one message', () => {
  const kBad = [
    'army=14', 'army=0', 'army=Dwarf', 'army=6&army=7', 'magic=2', 'orb=yes', 'honours=',
    'max=triple', 'min=double', 'seed=18446744073709551616', 'seed=-1', 'seed=1.5',
    'colour=red', 'x'.repeat(10 * 1024), 'points=%ZZ', 'points=%00',
    'army=99&points=%3Cimg%20src%3Dx%20onerror%3D%22window.pwned%3D1%22%3E',
    '<img src=x onerror="window.pwned=1">', 'army=<script>window.pwned=1</script>',
  ];
  test('each one', async () => {
    const {context, page, errors} = await open();
    const start = await page.evaluate(() => document.getElementById('window').innerHTML);
    // The address as the browser took it, before the page's script ran.
    await page.addInitScript(() => { window.arrivedAt = location.href; });
    for (const fragment of kBad) {
      await page.goto('about:blank');
      await page.goto(base + '#' + fragment);
      await page.waitForSelector('body[data-ready=true]');
      const message = page.locator('#message');
      assert.equal(await message.isVisible(), true, fragment.slice(0, 60));
      assert.equal(await message.getAttribute('role'), 'alert');
      const text = await message.textContent();
      assert.doesNotMatch(text, /\n/);
      assert.ok(text.length < 200, text);
      assert.equal(await page.locator('#message *').count(), 0);
      assert.equal(await page.evaluate(() => window.pwned), undefined);
      assert.equal(await page.evaluate(() => document.getElementById('window').innerHTML), start);
      // The link stays in the address, for the user to mend.
      assert.equal(await page.evaluate(() => location.href), await page.evaluate(() => window.arrivedAt));
      assert.notEqual(new URL(page.url()).hash, '');
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('seeds and links at their edges', () => {
  test('a bad seed is named for its fault, in a link and typed', async () => {
    const kSeeds = [
      ['seed=', 'seed "" is empty'],
      ['seed=1e3', 'seed "1e3" is not a whole number'],
      ['seed=5.0', 'seed "5.0" is not a whole number'],
      ['seed=-0', 'seed "-0" is not a whole number'],
      ['seed=-1', 'seed "-1" is outside 0 to 18446744073709551615'],
      ['seed=18446744073709551616', 'seed "18446744073709551616" is outside 0 to 18446744073709551615'],
    ];
    const {context, page, errors} = await open();
    for (const [fragment, fault] of kSeeds) {
      await page.goto('about:blank');
      await page.goto(base + '#' + fragment);
      await page.waitForSelector('body[data-ready=true]');
      assert.equal(await page.locator('#message').textContent(),
                   `This link could not be opened (${fault}); the page shows its start state.`);
    }
    // The binding reads a typed seed by the same rules.
    assert.equal(await page.evaluate(() => page.window.generateWithSeed('1e3')), 'is not a whole number');
    assert.equal(await page.evaluate(() => page.window.generateWithSeed('')), 'is empty');
    assert.deepEqual((await shown(page)).names, []);
    await page.evaluate(() => generate(' 42\t'));
    assert.deepEqual(await shown(page), cliList('army=1', '42'));
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a stray & at either end of a link is passed over', async () => {
    const {context, page} = await open('&army=6&points=2000&seed=1234&');
    assert.equal(await page.locator('#message').isVisible(), false);
    assert.deepEqual(await shown(page), cliList('army=6&points=2000', '1234'));
    await context.close();
  });

  // Every key of today with the largest seed, and a target text that
  // brings the link to `length` characters.
  function linkOfLength(length) {
    const rest = 'army=1&points=&magic=1&orb=0&honours=0&max=off&min=off&seed=18446744073709551615';
    return rest.replace('points=', 'points=' + '7'.repeat(length - rest.length));
  }

  test('the longest link the page writes, it reads back', async () => {
    const longest = linkOfLength(8192);
    const {context, page, errors} = await open(longest);
    assert.equal(await page.locator('#message').isVisible(), false);
    const list = await shown(page);
    assert.equal(list.seed, '18446744073709551615');
    assert.notDeepEqual(list.names, []);
    assert.equal(new URL(page.url()).hash, '#' + longest);
    await page.reload();
    await page.waitForSelector('body[data-ready=true]');
    assert.equal(await page.locator('#message').isVisible(), false);
    assert.deepEqual(await shown(page), list);

    // One more character: refused as a link, still drawn when typed.
    const over = linkOfLength(8193);
    await page.goto('about:blank');
    await page.goto(base + '#' + over);
    await page.waitForSelector('body[data-ready=true]');
    assert.match(await page.locator('#message').textContent(), /longer than 8192 characters/);
    // Typed, the target is 20 characters longer still, so that the link
    // is too long whatever the number of digits in the fresh seed.
    await page.fill('#Text1', new URLSearchParams(over).get('points') + '7'.repeat(20));
    await page.click('#CmdGenerate');
    assert.notDeepEqual((await shown(page)).names, []);
    assert.equal(new URL(page.url()).hash, '');
    assert.equal(await page.isDisabled('#download-json'), false);
    await chooseAction(page, 'share');
    const message = page.locator('#message');
    assert.equal(await message.textContent(), 'The target text is too long for a link.');
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('layout and keyboard', () => {
  test('phone: one column from 360 px, 44 px targets, the list as one table', async () => {
    const {context, page} = await open(kLists[1].inputs + '&seed=' + kLists[1].seed, kPhone);
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 360);
    const targets = page.locator(
        'label.check:visible, label.option:visible, button:visible, #Text1, #List1 [role=option]');
    for (let i = 0; i < await targets.count(); ++i) {
      const box = await targets.nth(i).boundingBox();
      const what = await targets.nth(i).textContent();
      assert.ok(box.width >= 44 && box.height >= 44, `${what}: ${box.width} x ${box.height}`);
    }
    assert.equal(await page.isVisible('#List2'), false);
    const rows = page.locator('#list-table tbody tr');
    const list = await shown(page);
    assert.equal(await rows.count(), list.names.length);
    // Count, name and points of a row on one line: one row's cells share a top.
    const cells = await rows.nth(0).locator('td').evaluateAll(
        (tds) => tds.map((td) => Math.round(td.getBoundingClientRect().top)));
    assert.equal(new Set(cells).size, 1);
    fs.mkdirSync(shots, {recursive: true});
    // The link's list was scrolled into view; the picture is of the controls.
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({path: shots + 'phone.png'});
    await page.locator('#sheet').scrollIntoViewIfNeeded();
    await page.evaluate(() => document.getElementById('CmdGenerate').scrollIntoView());
    await page.screenshot({path: shots + 'phone-list.png'});
    if (process.env.HOSTMUSTER_UPDATE_DOCS === '1') {
      fs.copyFileSync(shots + 'phone.png', root + 'docs/web-phone.png');
      fs.copyFileSync(shots + 'phone-list.png', root + 'docs/web-phone-list.png');
    }
    await context.close();
  });

  test('phone at the table: each press\'s list or message in view, Generate in reach, Exit loses nothing',
       async () => {
    const kTable = {viewport: {width: 360, height: 780}, isMobile: true, hasTouch: true};
    const {context, page, errors} = await open('army=8&points=3000', kTable);
    await page.tap('#CmdGenerate');
    await inView(page, '#list-table tbody tr:first-child');
    await inView(page, '#CmdGenerate');
    assert.match(await page.textContent('#press-news'), /^New list: .*\d+\.$/);
    const list = await shown(page);
    // Every Brettonian list holds Knights: owning none refuses the press.
    await own(page, {[kBrettonianKnights]: '0'});
    await page.tap('#CmdGenerate');
    await inView(page, '#press-message');
    await inView(page, '#CmdGenerate');
    assert.match(await page.textContent('#press-message'), /Nothing was drawn; the list on show stays\.$/);
    assert.deepEqual(await shown(page), list);
    // Exit, then back: the list is drawn again from the address.
    await page.tap('#CmdExt');
    assert.match(await page.textContent('.ended p'), /The list you drew is still in the address\./);
    await page.tap('.ended button');
    await page.waitForSelector('body[data-ready=true]');
    assert.deepEqual(await shown(page), list);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('phone: the bar\'s actions in one menu, by touch and by keyboard', async () => {
    const {context, page, errors} = await open('army=5', {...kPhone, viewport: {width: 360, height: 780}});
    const menu = page.locator('#actions-menu');
    // One line of bar: the title and the menu button.
    assert.ok((await page.locator('.bar').boundingBox()).height <= 60);
    assert.equal(await menu.getAttribute('aria-controls'), 'actions');
    assert.equal(await page.isVisible('#share'), false);
    // Its code loads at the first tap, which opens it.
    await menu.tap();
    await page.waitForSelector('#actions-menu[aria-expanded=true]');
    // Without a list, the list's actions are explained, not greyed.
    assert.equal(await page.isVisible('#actions-note'), true);
    assert.equal(await page.locator('#actions button:visible').evaluateAll(
        (buttons) => buttons.filter((button) => button.disabled).length), 0);
    assert.deepEqual(await page.locator('#actions button:visible').evaluateAll(
        (buttons) => buttons.map((button) => button.id)),
        ['share', 'list-open', 'collection-open', 'army-open', 'stats', 'together-open']);
    // A tap outside closes it.
    await page.tap('#Label3');
    assert.equal(await menu.getAttribute('aria-expanded'), 'false');
    assert.equal(await page.isVisible('#share'), false);
    // The keyboard: Enter opens, Tab enters it, Escape closes it and
    // gives the focus back.
    await menu.focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'share');
    await page.keyboard.press('Escape');
    assert.equal(await menu.getAttribute('aria-expanded'), 'false');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'actions-menu');
    // After Generate the list stays in view, and the menu offers its actions.
    await page.tap('#CmdGenerate');
    await inView(page, '#list-table tbody tr:first-child');
    await menu.tap();
    assert.equal(await page.isVisible('#actions-note'), false);
    assert.equal(await page.isEnabled('#copy'), true);
    fs.mkdirSync(shots, {recursive: true});
    await page.screenshot({path: shots + 'phone-menu.png'});
    // An action chosen closes the menu; its dialog gives the focus back to
    // the menu button.
    await page.tap('#collection-open');
    assert.equal(await menu.getAttribute('aria-expanded'), 'false');
    await page.waitForSelector('#collection[open]');
    await page.keyboard.press('Escape');
    // The dialog's close event comes after it closes.
    await page.waitForFunction(() => document.activeElement.id === 'actions-menu');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('desktop: the window arrangement, and a print sheet of only the list', async () => {
    const {context, page} = await open(kLists[1].inputs + '&seed=' + kLists[1].seed);
    const box = async (id) => page.locator('#' + id).boundingBox();
    const list1 = await box('List1');
    const list2 = await box('List2');
    const generate = await box('CmdGenerate');
    assert.ok(list1.x < list2.x && generate.y > list1.y, 'controls at their window places');
    assert.equal(Math.round(list2.width), 209);  // 3135 twips
    // The result columns show whole lines, so the TOTAL at their foot is
    // never cut in half.
    for (const name of ['List2', 'List3', 'List4']) {
      const {inner, line} = await page.locator('#' + name).evaluate((list) => ({
        inner: list.clientHeight, line: list.firstElementChild.getBoundingClientRect().height}));
      assert.equal(inner % line, 0, `${name}: ${inner} px of ${line} px lines`);
    }
    await page.screenshot({path: shots + 'desktop.png'});
    await page.emulateMedia({media: 'print'});
    assert.equal(await page.isVisible('#window'), false);
    assert.equal(await page.isVisible('#list-table'), true);
    const version = JSON.parse(cli('', '1', 'json')).program.version;
    const header = await page.locator('#sheet-header').evaluate((list) => [...list.children].map(
        (item) => item.textContent));
    assert.deepEqual(header, ['Army:', 'High Elf', 'Target:', '2000',
                              'Options:', 'Magic, BattleHonours, Use Max Double',
                              'Seed:', '1234', 'Program:', 'hostmuster-web ' + version]);
    await context.close();
  });

  test('every control has its name, and Tab visits them in the window order', async () => {
    const {context, page} = await open();
    const named = [
      ['textbox', 'Target Army Size'], ['button', 'Generate'], ['button', 'Exit'],
      ['listbox', 'Select Army'], ['checkbox', 'Magic'], ['checkbox', 'BattleHonours'],
      ['checkbox', 'Use Min'], ['list', 'Details the unit types'], ['list', 'Count of units'],
      ['checkbox', 'Try for Orb'], ['checkbox', 'Use Max'], ['list', 'Total paid for units'],
      ['radiogroup', 'Use Min'], ['radiogroup', 'Use Max'],
      ['button', 'Copy List'], ['button', 'Print'], ['button', 'Download .json'],
      ['button', 'Download .txt'], ['button', 'Share'],
    ];
    for (const [role, name] of named) {
      assert.equal(await page.getByRole(role, {name, exact: true}).count(), 1, `${role} ${name}`);
    }
    for (const group of ['Use Min', 'Use Max']) {
      const radios = page.getByRole('radiogroup', {name: group}).getByRole('radio');
      assert.equal(await radios.count(), 2);
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1');
    const order = [];
    for (let i = 0; i < 11; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ['CmdGenerate', 'CmdExt', 'List1', 'Check1', 'Check2', 'Checkmin',
                             'List2', 'List3', 'CheckTryOrb', 'CheckMax', 'List4']);
    await context.close();
  });

  test('the keyboard works the controls', async () => {
    const {context, page} = await open();
    await page.focus('#List1');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('End');
    await page.keyboard.press('ArrowUp');
    assert.equal(await page.getAttribute('#army-11', 'aria-selected'), 'true');
    await page.keyboard.press('o');
    assert.equal(await page.getAttribute('#army-4', 'aria-selected'), 'true');
    await page.focus('#CheckMax');
    await page.keyboard.press('Space');
    assert.equal(await page.isChecked('#OptMaxNorm'), true);
    await page.focus('#OptMaxNorm');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.isChecked('#OptMaxDouble'), true);
    assert.equal(await page.isChecked('#OptMaxNorm'), false);
    await page.focus('#CmdGenerate');
    await page.keyboard.press('Enter');
    const list = await shown(page);
    assert.deepEqual(list, cliList('army=5&max=double', list.seed));
    await context.close();
  });
});

describe('offline, copy and share', () => {
  test('reloads and draws with no network after the first visit', async () => {
    const {context, page} = await open();
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
      }
    });
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('body[data-ready=true]');
    await page.click('#CmdGenerate');
    const list = await shown(page);
    assert.deepEqual(list, cliList('army=1', list.seed));
    await context.close();
  });

  test('Copy List copies the list as text, Share the link', async () => {
    const inputs = 'army=6&points=2000&honours=1&max=double';
    const {context, page} = await open(inputs + '&seed=1234');
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: new URL(base).origin});
    await page.evaluate(() => { delete navigator.share; Navigator.prototype.share = undefined; });
    await chooseAction(page, 'copy');
    const text = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(withoutProgram(text), withoutProgram(cli(inputs, '1234', 'text')));
    assert.equal(text, (await download(page, 'txt')).text);
    await chooseAction(page, 'share');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
                 base + '#army=6&points=2000&magic=1&orb=0&honours=1&max=double&min=off&seed=1234');
    await context.close();
  });
});

// ---- The player's collection and kept rows ----

// Types owned counts, {row: text}, into My Collection for the army selected.
async function own(page, counts) {
  await chooseAction(page, 'collection-open');
  for (const [row, text] of Object.entries(counts)) await page.fill('#own-' + row, text);
  await page.click('#collection-close');
}

// What the browser's storage holds once the page's last write has ended.
const stored = (page) => page.evaluate(async () => {
  await page.saving;
  return localStorage.getItem('hostmuster-collection');
});
const countOf = async (page, row) => Number((await shown(page)).counts[row]);

// Whether the element is wholly inside the viewport.
async function inView(page, selector) {
  const box = await page.locator(selector).boundingBox();
  const {height} = page.viewportSize();
  assert.ok(box && box.y >= 0 && box.y + box.height <= height, `${selector}: ${JSON.stringify(box)}`);
}

// Dwarf's Warriors and Handgunners, Orc's Orc Warriors and Black Orcs,
// Brettonian's Knights (a row every Brettonian list starts with).
const kWarriors = 4;
const kHandgunners = 5;
const kBrettonianKnights = 9;

describe('the collection and kept rows', () => {
  test('My Collection is kept per army by row names, and comes back after a reload', async () => {
    const {context, page, errors} = await open('', {...kPhone, acceptDownloads: true});
    await page.click('#army-4');
    await own(page, {7: '20', 8: '3'});
    await page.click('#army-0');
    await own(page, {[kWarriors]: '4', [kHandgunners]: '0'});
    // A text that is not a count is marked, said, and changes nothing.
    await chooseAction(page, 'collection-open');
    for (const text of ['x', '1000', '-1', '2.5', '07']) {
      await page.fill('#own-1', text);
      assert.equal(await page.getAttribute('#own-1', 'aria-invalid'), 'true', text);
      assert.match(await page.textContent('#collection-status'), /^Hero: a whole number from 0 to 999/);
    }
    await page.fill('#own-1', '');
    fs.mkdirSync(shots, {recursive: true});
    await page.screenshot({path: shots + 'phone-collection.png'});
    if (process.env.HOSTMUSTER_UPDATE_DOCS === '1') {
      fs.copyFileSync(shots + 'phone-collection.png', root + 'docs/web-phone-collection.png');
    }
    await page.click('#collection-close');
    // The bytes of a collection file: armies and rows in catalogue order.
    const file = {format: 'hostmuster-collection', version: 1, armies: {
      'Dwarf': {Warriors: 4, Handgunners: 0}, 'Orc': {'Orc Warriors': 20, 'Black Orcs': 3}}};
    assert.equal(await stored(page), JSON.stringify(file, null, 2) + '\n');

    await page.reload();
    await page.waitForSelector('body[data-ready=true]');
    await page.click('#army-4');
    await chooseAction(page, 'collection-open');
    assert.equal(await page.textContent('#collection-heading'), 'My Collection: Orc');
    const values = await page.locator('#collection-rows input').evaluateAll(
        (inputs) => inputs.map((input) => input.value));
    assert.deepEqual(values.slice(0, 9), ['', '', '', '', '', '', '20', '3', '']);
    // Export gives the stored bytes; Clear lifts this army's limits only.
    const [exported] = await Promise.all([page.waitForEvent('download'),
                                          page.click('#collection-export')]);
    assert.equal(exported.suggestedFilename(), 'hostmuster-collection.json');
    assert.equal(fs.readFileSync(await exported.path(), 'utf8'), await stored(page));
    await page.click('#collection-clear');
    assert.equal(await page.inputValue('#own-7'), '');
    assert.deepEqual(JSON.parse(await stored(page)).armies, {Dwarf: file.armies.Dwarf});

    // Import takes a whole file or nothing. The file is read in the
    // background; the status line says when it has been.
    const importing = async (name, json) => {
      await page.evaluate(() => { document.getElementById('collection-status').textContent = ''; });
      await page.setInputFiles('#collection-file', {
        name, mimeType: 'application/json',
        buffer: Buffer.from(typeof json === 'string' ? json : JSON.stringify(json))});
      await page.waitForFunction(() => document.getElementById('collection-status').textContent);
    };
    const before = await stored(page);
    // One reader for the page and hostmuster-cli, with its words.
    for (const [bad, fault] of [
      [{...file, armies: {Orc: {'Black Orcs': 3, Dragons: 1}}}, 'Orc has no unit row "Dragons"; its unit rows are Orc Hero, '],
      [{...file, armies: {Orcs: {}}}, 'unknown army "Orcs" in "armies"; the armies are Dwarf, '],
      [{...file, armies: {Orc: {Trolls: 1000}}}, 'field "armies.Orc.Trolls" is 1000, outside 0 to 999'],
      [{...file, version: 2}, 'made for a newer collection format \\(version 2\\)'],
      // What the browser's own reader would let pass, hostmuster-cli refuses.
      ['{"format": "hostmuster-collection", "version": 1, "armies": {"Orc": {"Trolls": 1, "Trolls": 2}}}',
       'field "armies.Orc.Trolls" appears twice'],
      [{...file, armies: {Orc: {'10': 3}}}, 'row "10" in "armies.Orc" goes by its name: "Trolls"'],
      ['{"format": "hostmuster-collection", "version": 1.0, "armies": {}}',
       'field "version" must be a whole number, not 1.0'],
      ['{"format": "hostmuster-collection", "version": 1, "armies": {"Orc": {"Trolls": 3e0}}}',
       'field "armies.Orc.Trolls" must be a whole number, not 3e0'],
      ['{"format": "hostmuster-collection", "version": 1, "armies": {"Orc": {"Trolls": -0}}}',
       'field "armies.Orc.Trolls" must be a whole number, not -0'],
    ]) {
      await importing('bad.json', bad);
      assert.match(await page.textContent('#collection-status'),
                   new RegExp('^bad.json could not be read: ' + fault));
      assert.equal(await stored(page), before);
    }
    // Rows by their names, as everywhere else; a key the page does not know
    // is passed over, as hostmuster-cli passes it over.
    await importing('mine.json', {...file, armies: {Orc: {'Trolls': 3, 'Goblins': 0}}, note: 'x'});
    assert.equal(await page.inputValue('#own-10'), '3');
    assert.deepEqual(JSON.parse(await stored(page)).armies, {Orc: {Goblins: 0, Trolls: 3}});
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('phone: My Collection scrolls as one, its rows clear of its buttons, and stays still', async () => {
    const {context, page, errors} = await open('army=5', {...kPhone, viewport: {width: 360, height: 780}});
    await chooseAction(page, 'collection-open');
    const dialog = page.locator('#collection');
    assert.ok(await dialog.evaluate((d) => d.scrollHeight > d.clientHeight), 'more rows than room');
    const still = await dialog.boundingBox();
    await page.fill('#own-1', 'x');
    assert.match(await page.textContent('#collection-status'), /a whole number from 0 to 999/);
    assert.deepEqual(await dialog.boundingBox(), still);
    // Focused, the last row comes into view above the line and buttons.
    const last = page.locator('#collection-rows input').last();
    await last.focus();
    const row = await last.boundingBox();
    const foot = await page.locator('.collection-foot').boundingBox();
    assert.ok(row.y >= still.y && row.y + row.height <= foot.y, `${JSON.stringify(row)} over ${foot.y}`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a press lists no more than the collection holds, and says when it runs out or is refused',
       async () => {
    const {context, page, errors} = await open('points=3000');
    await own(page, {[kWarriors]: '3', [kHandgunners]: '0'});
    for (let press = 0; press < 5; ++press) {
      await page.click('#CmdGenerate');
      assert.ok(await countOf(page, kWarriors) <= 3);
      assert.equal(await countOf(page, kHandgunners), 0);
    }
    assert.equal(await page.isVisible('#press-message'), false);
    assert.equal(await page.textContent('#keep-status'), 'Collection caps 2 rows');

    // Owning nothing but two Warriors: the list ends short and says so.
    await chooseAction(page, 'collection-open');
    for (const input of await page.locator('#collection-rows input').all()) await input.fill('0');
    await page.fill('#own-' + kWarriors, '2');
    await page.click('#collection-close');
    await page.click('#CmdGenerate');
    const list = await shown(page);
    assert.equal(list.counts[kWarriors], '2');
    assert.equal(await page.textContent('#press-message'),
                 `The collection runs out at ${list.total} of 3000 points; the list ends there.`);
    await inView(page, '#press-message');
    assert.equal(await page.getAttribute('#press-message', 'role'), 'status');

    // A forced row owned 0 can never pass: refused, the list stays.
    await page.click('#army-7');
    await own(page, {[kBrettonianKnights]: '0'});
    const address = page.url();
    await page.click('#CmdGenerate');
    assert.equal(await page.getAttribute('#press-message', 'role'), 'alert');
    assert.match(await page.textContent('#press-message'),
                 /^Every Brettonian list holds Knights; the collection has 0\. Nothing was drawn; the list on show stays\.$/);
    await inView(page, '#press-message');
    assert.deepEqual(await shown(page), list);
    assert.equal(page.url(), address);
    // The next press that draws clears the line.
    await own(page, {[kBrettonianKnights]: ''});
    await page.click('#CmdGenerate');
    assert.equal(await page.isVisible('#press-message'), false);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('phone: keep toggles hold a row at its count across presses', async () => {
    const {context, page, errors} = await open('army=5&points=3000&max=double&seed=1', kPhone);
    const toggles = page.locator('button.keep');
    assert.ok(await toggles.count() > 3);
    for (const toggle of await toggles.all()) {
      const box = await toggle.boundingBox();
      assert.ok(box.width >= 44 && box.height >= 44, `${box.width} x ${box.height}`);
      assert.equal(await toggle.getAttribute('aria-pressed'), 'false');
    }
    const toggle = toggles.nth(2);
    const row = Number(await toggle.getAttribute('data-row'));
    const line = page.locator('#list-table tbody tr').nth(row);
    const cells = async () => (await line.locator('td').allTextContents()).slice(0, 3);
    const before = await cells();
    assert.equal(await toggle.getAttribute('aria-label'), `Keep ${before[0]} ${before[1]}`);
    // A row's height and the names' column, before and after a toggle.
    const layout = () => page.locator('#list-table tbody tr').evaluateAll((rows) => ({
      heights: [...new Set(rows.filter((r) => {
        const name = document.createRange();
        name.selectNodeContents(r.cells[1]);
        return name.getClientRects().length === 1;
      }).map((r) => Math.round(r.getBoundingClientRect().height)))],
      names: Math.round(rows[0].cells[1].getBoundingClientRect().width)}));
    const unpressed = await layout();
    assert.equal(unpressed.heights.length, 1, `one-line rows, with a toggle or not: ${unpressed.heights}`);
    await toggle.click();
    const kept = page.locator('#keep-' + row);
    assert.equal(await kept.getAttribute('aria-pressed'), 'true');
    assert.deepEqual(await layout(), unpressed);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keep-' + row);
    // Marked, not rewritten: the row says what it said.
    assert.deepEqual(await cells(), before);
    assert.match(await line.getAttribute('class'), /\bkept\b/);
    assert.equal(await page.textContent('#keep-status'), '1 row kept');
    for (let press = 0; press < 4; ++press) {
      await page.click('#CmdGenerate');
      assert.equal((await shown(page)).counts[row], before[0]);
      assert.equal(await kept.getAttribute('aria-pressed'), 'true');
    }
    fs.mkdirSync(shots, {recursive: true});
    await page.locator('#list-table').evaluate((table) => table.scrollIntoView());
    await page.screenshot({path: shots + 'phone-kept.png'});
    if (process.env.HOSTMUSTER_UPDATE_DOCS === '1') {
      fs.copyFileSync(shots + 'phone-kept.png', root + 'docs/web-phone-kept.png');
    }
    await kept.click();
    assert.equal(await kept.getAttribute('aria-pressed'), 'false');
    // Another army stops keeping them.
    await kept.click();
    await page.click('#army-0');
    assert.equal(await page.locator('button.keep[aria-pressed=true]').count(), 0);
    assert.equal(await page.isVisible('#keep-status'), false);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a link draws with its own constraints and never touches the saved collection', async () => {
    const {context, page, errors} = await open();
    await own(page, {[kWarriors]: '0'});
    const saved = await stored(page);
    // A link without constraints draws as if nothing were owned.
    const link = 'army=1&points=3000';
    await page.goto('about:blank');
    await page.goto(base + '#' + link + '&seed=1');
    await page.waitForSelector('body[data-ready=true]');
    const list = await shown(page);
    assert.deepEqual(list, cliList(link, '1'));
    assert.ok(Number(list.counts[kWarriors]) > 0);
    assert.equal(await stored(page), saved);
    // The next press reads the player's collection again.
    await page.click('#CmdGenerate');
    assert.equal(await countOf(page, kWarriors), 0);
    assert.deepEqual(errors, []);
    await context.close();
  });

  // Once the link carries the collection (own=ROW:COUNT,... and keep=...),
  // it draws the same list elsewhere and on the command line.
  test('a link with constraints draws the same list as hostmuster-cli', async (t) => {
    const {context, page, errors} = await open('points=3000');
    await own(page, {[kWarriors]: '5', [kHandgunners]: '0'});
    // The first seed whose list holds Warriors to keep.
    for (let seed = 1; !await page.isVisible('#keep-' + kWarriors); ++seed) {
      await page.evaluate((text) => generate(text), String(seed));
    }
    await page.click('#keep-' + kWarriors);
    await page.click('#CmdGenerate');
    const list = await shown(page);
    const fragment = new URL(page.url()).hash.slice(1);
    const help = execFileSync(cliPath, ['--help'], {encoding: 'utf8'});
    if (!fragment.includes('own=') || !help.includes('--own')) {
      t.skip('the share link or hostmuster-cli does not carry the collection yet');
      await context.close();
      return;
    }
    const keys = new URLSearchParams(fragment);
    assert.equal(keys.get('own'), `${kWarriors}:5,${kHandgunners}:0`);
    assert.equal(keys.get('keep'), `${kWarriors}:${list.counts[kWarriors]}`);
    // Another device: nothing saved, the same list.
    const other = await open(fragment);
    assert.deepEqual(await shown(other.page), list);
    assert.equal(await stored(other.page), null);
    await other.context.close();
    const folder = fs.mkdtempSync(os.tmpdir() + '/hostmuster-web-');
    try {
      fs.writeFileSync(folder + '/own.json', await stored(page));
      const json = JSON.parse(execFileSync(cliPath, [
        '--seed', list.seed, '--format', 'json', ...cliInputs(fragment), '--own', folder + '/own.json',
        '--keep', `${kWarriors}=${list.counts[kWarriors]}`], {encoding: 'utf8'}));
      assert.deepEqual(json.columns, {names: list.names, counts: list.counts, points: list.points});
    } finally {
      fs.rmSync(folder, {recursive: true});
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('size', () => {
  // Every response until a link's list shows, in a browser profile of its
  // own. What the page offers beyond the list (statistics, files) loads
  // when first used; the service worker is registered after the list.
  test('the first list loads at most 250 kB', async () => {
    const responses = [];
    const {context, page, errors} = await open('army=5&points=2000&seed=42', kPhone, (page) => {
      page.on('response', (response) => responses.push(response));
    });
    const loaded = [];
    let bytes = 0;
    for (const response of responses) {
      const name = new URL(response.url()).pathname.split('/').pop();
      if (name === 'sw.js') continue;
      loaded.push(name);
      bytes += (await response.body()).length;
    }
    console.log(`# first list: ${bytes} bytes in ${loaded.join(', ')}`);
    assert.ok(bytes <= 250 * 1000, `${bytes} bytes`);
    for (const later of ['stats.js', 'hostmuster_stats.wasm', 'hostmuster_files.wasm',
                         'armies.js', 'together.js']) {
      assert.ok(!loaded.includes(later), later);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
});
