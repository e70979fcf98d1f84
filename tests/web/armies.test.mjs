// A player's own army in the page: opened from a file, drawn as
// hostmuster-cli --army-file draws it, kept across visits, shared by a
// link that another browser opens and may keep, refused with the
// reader's one line, and removed.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import {describe, test} from 'node:test';

import {base, chooseAction, kPhone, nativeBuild, pageOpener} from './browser.mjs';

const open = pageOpener();
const cliPath = nativeBuild + '/src/hostmuster-cli';
const folder = fs.mkdtempSync(os.tmpdir() + '/hostmuster-armies-');

// The Orc army exported, renamed, with an edition: a player's army that
// draws the Orc army's very lists.
const horde = execFileSync(cliPath, ['--export-army', 'Orc'], {encoding: 'utf8'})
  .replace('"name": "Orc",', '"name": "Orc Horde", "edition": "spring 2027",');
const hordePath = folder + '/horde.hostmuster-army.json';
fs.writeFileSync(hordePath, horde);
fs.writeFileSync(folder + '/owned.json', JSON.stringify({
  format: 'hostmuster-collection', version: 1, armies: {},
  players_armies: {'Orc Horde': {'Orc Warriors': 0, 'Goblins': 3}}}));

function cli(...args) {
  return execFileSync(cliPath, args, {encoding: 'utf8'});
}

async function openArmy(page, name, text) {
  await page.setInputFiles('#army-file', {name, mimeType: 'application/json',
                                          buffer: Buffer.from(text)});
}

// The list on show, and the seed and link of the page's address.
async function shown(page) {
  return page.evaluate(() => {
    const lines = (id) => [...document.getElementById(id).children]
                              .map((item) => item.textContent.replace(/^\u00a0$/, ''));
    const fragment = location.hash.slice(1);
    return {names: lines('List2'), counts: lines('List3'), points: lines('List4'),
            total: document.getElementById('Label2').textContent,
            seed: new URLSearchParams(fragment).get('seed'), fragment};
  });
}

function cliList(seed, ...more) {
  const json = JSON.parse(cli('--army-file', hordePath, '--seed', seed, '--format', 'json', ...more));
  return {names: json.columns.names, counts: json.columns.counts, points: json.columns.points,
          total: String(json.total), seed};
}

function withoutProgram(text) {
  return text.replace(/"program":\{[^{}]*\}/, '"program":{}').replace(/^Program: .*$/m, 'Program:');
}

async function selectedArmy(page) {
  return page.evaluate(() => {
    const option = document.querySelector('#List1 [aria-selected=true]');
    return {name: option.textContent, own: option.classList.contains('own'), title: option.title};
  });
}

describe('a player\'s own army', () => {
  test('opened from a file, it draws the command line\'s lists, outlives a reload, and goes', async () => {
    const {context, page, errors} = await open();
    await openArmy(page, 'horde.hostmuster-army.json', horde);
    await page.waitForSelector('#List1 .own');
    assert.deepEqual(await selectedArmy(page),
                     {name: 'Orc Horde', own: true, title: 'Your own army: spring 2027'});
    assert.equal(await page.isVisible('#army-remove'), true);
    await page.fill('#Text1', '2000');
    await page.click('#CmdGenerate');
    const list = await shown(page);
    assert.ok(list.fragment.startsWith('players-army=Orc%20Horde;spring%202027;'), list.fragment);
    const {fragment, ...columns} = list;
    assert.deepEqual(columns, cliList(list.seed, '--points', '2000'));
    // Its list file carries the army file as opened, and verifies.
    const [file] = await Promise.all([page.waitForEvent('download'), chooseAction(page, 'download-json')]);
    const json = fs.readFileSync(await file.path(), 'utf8');
    assert.equal(JSON.parse(json).inputs.army_file, horde);
    assert.equal(withoutProgram(json),
                 withoutProgram(cli('--army-file', hordePath, '--seed', list.seed,
                                    '--points', '2000', '--format', 'json')));
    fs.writeFileSync(folder + '/list.hostmuster.json', json);
    cli('--verify', folder + '/list.hostmuster.json');

    // The browser keeps it: a reload draws the same list from the address.
    await page.reload();
    await page.waitForSelector('body[data-ready=true]');
    assert.deepEqual(await shown(page), list);
    assert.equal((await selectedArmy(page)).name, 'Orc Horde');
    assert.equal(await page.isVisible('#army-offer'), false);

    // A list too long for a link is drawn and shown; Share says why it
    // is not a link.
    await page.fill('#Text1', '1'.repeat(8000));
    await page.click('#CmdGenerate');
    await chooseAction(page, 'share');
    assert.equal(await page.textContent('#message'),
                 'This list\'s army and target are too long for a link: share the army file ' +
                 'and the list file instead.');
    await page.fill('#Text1', '2000');
    await page.click('#CmdGenerate');

    // Opened again, the same file changes nothing; another of its name
    // replaces it once the player agrees.
    await openArmy(page, 'horde.hostmuster-army.json', horde);
    const lines = await page.$$eval('#List1 [role=option]', (options) => options.length);
    assert.equal(lines, 14);
    page.once('dialog', (dialog) => dialog.accept());
    await openArmy(page, 'autumn.hostmuster-army.json', horde.replace('spring 2027', 'autumn 2027'));
    await page.waitForFunction(() => document.querySelector('#List1 [aria-selected=true]')
                                        ?.title.includes('autumn'));
    assert.equal(await page.$$eval('#List1 [role=option]', (options) => options.length), 14);

    await chooseAction(page, 'army-remove');
    assert.equal(await page.$$eval('#List1 [role=option]', (options) => options.length), 13);
    assert.equal(await page.isVisible('#army-remove'), false);
    await page.goto(base);
    await page.waitForSelector('body[data-ready=true]');
    assert.equal(await page.$$eval('#List1 [role=option]', (options) => options.length), 13);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a link carries it to another browser, which draws the list and may keep it', async () => {
    const sender = await open();
    await openArmy(sender.page, 'horde.hostmuster-army.json', horde);
    await sender.page.waitForSelector('#List1 .own');
    await sender.page.click('#Check2');
    await sender.page.click('#CmdGenerate');
    const sent = await shown(sender.page);
    await sender.context.close();

    const {context, page, errors} = await open(sent.fragment, kPhone);
    assert.deepEqual(await shown(page), sent);
    const {fragment, ...columns} = sent;
    assert.deepEqual(columns, cliList(sent.seed, '--honours'));
    assert.match(await page.textContent('#army-offer'),
                 /^This link brings the army Orc Horde \(spring 2027\)\./);
    await page.click('#army-offer button');
    assert.equal(await page.isVisible('#army-offer'), false);
    await page.goto(base);
    await page.waitForSelector('body[data-ready=true]');
    assert.equal(await page.$$eval('#List1 .own', (options) => options.length), 1);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('My Collection holds for it, by its name, across visits', async () => {
    const {context, page, errors} = await open();
    await openArmy(page, 'horde.hostmuster-army.json', horde);
    await page.waitForSelector('#List1 .own');
    await chooseAction(page, 'collection-open');
    assert.equal(await page.textContent('#collection-heading'), 'My Collection: Orc Horde');
    await page.getByLabel('Goblins', {exact: true}).fill('3');
    await page.getByLabel('Orc Warriors', {exact: true}).fill('0');
    await page.click('#collection-close');
    await page.fill('#Text1', '3000');
    await page.click('#CmdGenerate');
    const list = await shown(page);
    const {fragment, ...columns} = list;
    assert.deepEqual(columns, cliList(list.seed, '--points', '3000', '--own',
                                      folder + '/owned.json'));
    // A row kept holds its count at the next press, as for any army.
    const toggle = page.locator('button.keep').first();
    const row = Number(await toggle.getAttribute('data-row'));
    await toggle.click();
    await page.click('#CmdGenerate');
    const next = await shown(page);
    assert.notEqual(next.seed, list.seed);
    assert.equal(next.counts[row], list.counts[row]);
    assert.match(next.fragment, new RegExp(`&keep=${row}:${list.counts[row]}&`));
    await page.goto(base);
    await page.waitForSelector('body[data-ready=true]');
    await page.click('#army-13');
    await chooseAction(page, 'collection-open');
    assert.equal(await page.getByLabel('Goblins', {exact: true}).inputValue(), '3');
    const saved = JSON.parse(await page.evaluate(() => localStorage.getItem('hostmuster-collection')));
    assert.deepEqual(saved.players_armies, {'Orc Horde': {'Orc Warriors': 0, 'Goblins': 3}});
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('its statistics are the command line\'s, from the inputs and from a link', async () => {
    const {context, page, errors} = await open();
    await openArmy(page, 'horde.hostmuster-army.json', horde);
    await page.waitForSelector('#List1 .own');
    await chooseAction(page, 'stats');
    await page.waitForSelector('#stats-view:not([hidden])');
    assert.match(await page.textContent('#stats-inputs'), /Orc Horde, target 1000/);
    await page.fill('#stats-seed', '4242');
    await page.selectOption('#stats-count', '1000');
    await page.click('#stats-draw');
    await page.waitForSelector('#stats-view[data-state=done]', {timeout: 120000});
    const expected = cli('--army-file', hordePath, '--stats', '--seed', '4242', '--runs', '1000',
                         '--format', 'json');
    const result = () => page.evaluate(() => window.hostmusterStats.result().json);
    assert.equal(await result(), expected);
    // The address opens the view again, in a browser without the army.
    const link = new URL(page.url()).hash.slice(1);
    assert.match(link, /^players-army=Orc%20Horde;/);
    await context.close();
    const other = await open(link, kPhone);
    await other.page.waitForSelector('#stats-view[data-state=done]', {timeout: 120000});
    assert.equal(await other.page.evaluate(() => window.hostmusterStats.result().json), expected);
    assert.deepEqual([...errors, ...other.errors], []);
    await other.context.close();
  });

  test('each built-in army, exported and opened, draws the built-in lists', async () => {
    const {context, page, errors} = await open();
    const settings = ['points=550&magic=1', 'points=2000&honours=1&max=double&min=half',
                      'points=3000&orb=1&max=normal&min=normal'];
    for (let army = 1; army <= 13; ++army) {
      const inputs = settings[army % settings.length];
      const seed = String(7919 * army);
      await page.goto('about:blank');
      await page.goto(`${base}#army=${army}&${inputs}&seed=${seed}`);
      await page.waitForSelector('body[data-ready=true]');
      const {fragment, ...builtIn} = await shown(page);
      const text = cli('--export-army', String(army));
      await openArmy(page, `army-${army}.hostmuster-army.json`, text);
      await page.waitForFunction(() => document.querySelector('#List1 [aria-selected=true]')
                                          ?.classList.contains('own'));
      await page.click('#CmdGenerate');
      // The same press of its own army, from the built-in list's seed.
      const own = (await shown(page)).fragment.replace(/&seed=\d+/, '&seed=' + seed);
      await page.goto('about:blank');
      await page.goto(base + '#' + own);
      await page.waitForSelector('body[data-ready=true]');
      const drawn = await shown(page);
      assert.ok(drawn.fragment.startsWith('players-army='), drawn.fragment);
      delete drawn.fragment;
      assert.deepEqual(drawn, builtIn, `army ${army}, ${inputs}`);
      await chooseAction(page, 'army-remove');
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a list on show stays under its own army, and Remove Army can be undone', async () => {
    const {context, page, errors} = await open('army=5&points=2000&seed=5');
    const selected = async () => (await selectedArmy(page)).name;
    const listed = async () => ({names: (await shown(page)).names.length,
                                 copy: await page.isEnabled('#copy')});
    // Opened, the new army is selected and the Orc list is put away.
    await openArmy(page, 'horde.hostmuster-army.json', horde);
    await page.waitForSelector('#List1 .own');
    assert.equal(await selected(), 'Orc Horde');
    assert.deepEqual(await listed(), {names: 0, copy: false});
    assert.equal(new URL(page.url()).hash, '');

    // Removed under a list of another army: that army is selected again.
    await page.click('#army-4');
    await page.click('#CmdGenerate');
    const orc = await shown(page);
    await page.click('#army-13');
    await page.click('#army-remove');
    assert.equal(await selected(), 'Orc');
    assert.deepEqual(await shown(page), orc);
    // Undo brings it back, kept, and the list keeps its army selected.
    assert.equal(await page.textContent('#message'), 'Removed Orc Horde from your armies. Undo');
    await page.click('#message-undo');
    assert.equal(await page.textContent('#message'), 'Brought Orc Horde back to your armies.');
    assert.equal(await selected(), 'Orc');
    assert.deepEqual(await shown(page), orc);

    // Removed under a list of its own: the list goes with it, the first
    // army is selected; Undo selects it again.
    await page.click('#army-13');
    await page.click('#CmdGenerate');
    await page.click('#army-remove');
    assert.equal(await selected(), 'Dwarf');
    assert.deepEqual(await listed(), {names: 0, copy: false});
    await page.click('#message-undo');
    assert.equal(await selected(), 'Orc Horde');
    await page.reload();
    await page.waitForSelector('#List1 .own');
    assert.equal(await page.$$eval('#List1 [role=option]', (options) => options.length), 14);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a saved army that no longer reads stays kept, listed with why, to export or remove',
       async () => {
    const broken = horde.replace('"rule": "standard"', '"rule": "often"');
    const {context, page, errors} = await open();
    const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem('hostmuster-armies')));
    await page.evaluate((texts) => localStorage.setItem('hostmuster-armies', JSON.stringify(texts)),
                        [horde, broken]);
    await page.reload();
    await page.waitForSelector('#List1 .own');
    assert.equal(await page.$$eval('#List1 [role=option]', (options) => options.length), 14);
    assert.match(await page.textContent('#army-unreadable li'),
                 /^A saved army named "Orc Horde" does not read: rows\[0\] "Orc Hero": field "rule" names "often"/);
    assert.deepEqual(await stored(), [horde, broken]);
    const [file] = await Promise.all([page.waitForEvent('download'),
                                      page.click('#army-unreadable >> text=Export')]);
    assert.equal(fs.readFileSync(await file.path(), 'utf8'), broken);
    await page.click('#army-unreadable >> text=Remove');
    assert.equal(await page.isVisible('#army-unreadable'), false);
    assert.deepEqual(await stored(), [horde]);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a file that is no army is refused with the reader\'s line', async () => {
    const {context, page, errors} = await open();
    const cases = [
      [horde.replace('"magic": {"share": 2}', '"magic": {"share": 3}'),
       /^Cannot open bad\.json: the shares of "rows", "magic" and "honours" add up to 101; they must add up to 100\. The armies are as they were\.$/],
      ['{"format": "hostmuster-army"', /^Cannot open bad\.json: truncated \(the JSON ends early\)\./],
      [horde.replace('"rule": "standard"', '"rule": "often"'), /rows\[0\] "Orc Hero": field "rule" names "often"; the rules are standard, /],
    ];
    for (const [text, line] of cases) {
      await openArmy(page, 'bad.json', text);
      await page.waitForFunction(() => document.getElementById('message').textContent !== '');
      assert.match(await page.textContent('#message'), line);
      await page.evaluate(() => { document.getElementById('message').textContent = ''; });
    }
    assert.equal(await page.$$eval('#List1 [role=option]', (options) => options.length), 13);
    assert.deepEqual(errors, []);
    await context.close();
  });
});
