// Drawing together in the page: two pages pass the offer, answer and
// reveal links and show the same two lists; a page and hostmuster-cli read
// each other's texts both ways; refusals show their line; and Web Crypto
// gives the fixed vectors the native and Windows builds give.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import {describe, test} from 'node:test';

import {base, chooseAction, kPhone, nativeBuild, pageOpener, root} from './browser.mjs';

const open = pageOpener({acceptDownloads: true});
const cliPath = nativeBuild + '/src/hostmuster-cli';
const folder = fs.mkdtempSync(os.tmpdir() + '/hostmuster-together-');
const shots = root + 'build-web/screenshots/';

function cli(...args) {
  return execFileSync(cliPath, args, {cwd: folder, encoding: 'utf8', stdio: ['pipe', 'pipe', 'pipe']});
}

async function passed(page) {
  // The dialog is made when its script has loaded, which a link starts.
  await page.waitForFunction(() => (document.getElementById('together-text')?.value ?? '') !== '');
  return {link: await page.inputValue('#together-link'),
          text: await page.inputValue('#together-text')};
}

async function lists(page) {
  await page.waitForFunction(() => document.querySelectorAll('#together-lists pre').length === 2);
  return page.$$eval('#together-lists pre', (all) => all.map((pre) => pre.textContent));
}

async function paste(page, text) {
  await page.fill('#together-pasted', text);
  await page.click('#together-read');
}

async function statusLine(page) {
  await page.waitForFunction(() => document.getElementById('together-status')?.textContent);
  return page.textContent('#together-status');
}

describe('drawing together', () => {
  test('two pages pass three links and show the same lists, which verify', async () => {
    const a = await open('army=5&points=2000&honours=1');
    const b = await open('', kPhone);
    await chooseAction(a.page, 'together-open');
    await a.page.selectOption('#together-army', '2');  // Empire
    await a.page.click('#together-make');
    const offer = await passed(a.page);
    assert.match(offer.link, /#offer=[A-Za-z0-9_-]+$/);
    assert.ok(offer.text.startsWith('hostmuster-offer 1\n'));

    await b.page.goto(offer.link);
    const answer = await passed(b.page);
    assert.match(await b.page.textContent('#together-game'),
                 /^Player A draws Orc at 2000; Magic, BattleHonours; player B draws Empire at 2000/);
    assert.match(await statusLine(b.page), /A has not revealed yet/);
    // B's page says so whenever the dialog opens, until the reveal comes.
    await b.page.goto(base);
    await b.page.waitForSelector('body[data-ready=true]');
    await chooseAction(b.page, 'together-open');
    assert.match(await statusLine(b.page), /^A has not revealed yet: 1 offer you answered/);
    // The same offer again (a reload, a second tap) gives the same answer,
    // and says so; another game under its commitment is refused.
    await b.page.goto('about:blank');
    await b.page.goto(offer.link);
    assert.deepEqual(await passed(b.page), answer);
    assert.match(await statusLine(b.page), /^You answered this offer before: this is the same answer/);
    const otherGame = offer.text.replace(/^(B army=\d+&points=)2000/m, '$12500');
    assert.notEqual(otherGame, offer.text);
    await paste(b.page, otherGame);
    await b.page.waitForFunction(() => /^you answered this offer already/.test(
        document.getElementById('together-status').textContent));
    // A's own page does not answer A's offer.
    await a.page.goto(offer.link);
    assert.match(await statusLine(a.page), /^this offer is your own/);

    await a.page.goto('about:blank');
    await a.page.goto(answer.link);
    const drawnByA = await lists(a.page);
    const reveal = await passed(a.page);
    await b.page.goto(reveal.link);
    const drawnByB = await lists(b.page);
    assert.deepEqual(drawnByB, drawnByA);
    await b.page.screenshot({path: shots + 'together-phone.png'});
    assert.match(drawnByA[1], /^Army: {4}Empire$/m);

    // Each list file verifies, as drawn together.
    for (const role of ['A', 'B']) {
      const [file] = await Promise.all([b.page.waitForEvent('download'),
                                        b.page.click(`text=Download ${role}'s list`)]);
      fs.copyFileSync(await file.path(), folder + `/page-${role}.hostmuster.json`);
      assert.match(cli('--verify', `page-${role}.hostmuster.json`),
                   new RegExp(`genuine: drawn together as player ${role};`));
    }
    // Once the reveal came, B's page no longer says A has not revealed.
    await b.page.goto(base);
    await b.page.waitForSelector('body[data-ready=true]');
    await chooseAction(b.page, 'together-open');
    await b.page.waitForSelector('#together[open]');
    assert.equal(await b.page.textContent('#together-status'), '');
    assert.deepEqual([...a.errors, ...b.errors], []);
    await a.context.close();
    await b.context.close();
  });

  test('the steps of one browser take turns: an answer waits while another tab takes a step',
       async () => {
    const a = await open('army=5&points=2000');
    await chooseAction(a.page, 'together-open');
    await a.page.click('#together-make');
    const offer = await passed(a.page);
    const b = await open();
    // Another tab of B's browser holds the kept draws.
    const other = await b.context.newPage();
    await other.goto(base);
    await other.evaluate(() => {
      navigator.locks.request('hostmuster-together', () => new Promise((release) => {
        window.release = release;
      }));
    });
    await b.page.goto('about:blank');
    await b.page.goto(offer.link);
    await b.page.waitForSelector('body[data-ready=true]');
    await other.waitForFunction(async () => (await navigator.locks.query()).pending.length === 1);
    assert.equal(await b.page.evaluate(() => localStorage.getItem('hostmuster-together')), null);
    await other.evaluate(() => window.release());
    const answer = await passed(b.page);
    assert.match(answer.text, /^hostmuster-answer 1\n/);
    assert.match(await b.page.evaluate(() => localStorage.getItem('hostmuster-together')), /\bB\b/);
    assert.deepEqual([...a.errors, ...b.errors], []);
    await a.context.close();
    await b.context.close();
  });

  test('the page and hostmuster-cli read each other\'s texts, both ways', async () => {
    // The command line offers and reveals; the page answers and accepts.
    cli('--offer', '--army', 'Vampire', '--points', '2500', '--opponent', 'army=9&points=2500',
        '--secrets', 'cli.secrets', '--output', 'offer.txt');
    const b = await open('', kPhone);
    await chooseAction(b.page, 'together-open');
    await paste(b.page, fs.readFileSync(folder + '/offer.txt', 'utf8'));
    fs.writeFileSync(folder + '/answer.txt', (await passed(b.page)).text);
    cli('--reveal', 'answer.txt', '--secrets', 'cli.secrets', '--lists', 'cli',
        '--output', 'reveal.txt');
    await paste(b.page, fs.readFileSync(folder + '/reveal.txt', 'utf8'));
    const drawn = await lists(b.page);
    const cliA = /"seed":(\d+)/.exec(fs.readFileSync(folder + '/cli-a.hostmuster.json', 'utf8'))[1];
    assert.match(drawn[0], new RegExp(`^Seed: {4}${cliA}$`, 'm'));
    assert.match(drawn[1], /^Army: {4}Lizardmen$/m);
    // Open List checks a list drawn together link by link, hashing as the
    // command line does: a changed secret breaks the chain.
    const listFile = fs.readFileSync(folder + '/cli-a.hostmuster.json', 'utf8');
    const changed = listFile.replace(/"b":"([0-9a-f])/, (all, digit) => `"b":"${digit === '0' ? '1' : '0'}`);
    assert.notEqual(changed, listFile);
    for (const [name, text, line] of [['cli-a.hostmuster.json', listFile, /^Opened cli-a/],
                                      ['changed.json', changed, /^changed\.json is not the list its seed draws/]]) {
      await b.page.keyboard.press('Escape');
      await b.page.setInputFiles('#list-file', {name, mimeType: 'application/json', buffer: Buffer.from(text)});
      await b.page.waitForFunction((name) => document.getElementById('message').textContent.includes(name), name);
      assert.match(await b.page.textContent('#message'), line);
    }
    await chooseAction(b.page, 'together-open');

    // The page offers and reveals; the command line answers and accepts.
    const a = await open('army=3&points=3000');
    await chooseAction(a.page, 'together-open');
    await a.page.click('#together-make');
    fs.writeFileSync(folder + '/offer2.txt', (await passed(a.page)).text);
    cli('--answer', 'offer2.txt', '--secrets', 'cli-b.secrets', '--output', 'answer2.txt');
    await paste(a.page, fs.readFileSync(folder + '/answer2.txt', 'utf8'));
    const byPage = await lists(a.page);
    fs.writeFileSync(folder + '/reveal2.txt', (await passed(a.page)).text);
    const byCli = cli('--accept', 'reveal2.txt', '--secrets', 'cli-b.secrets', '--format', 'json')
      .trim().split('\n')
      // A seed past 2^53 is read as text: a JavaScript number would round it.
      .map((line) => ({...JSON.parse(line), seed: /"seed":(\d+)/.exec(line)[1]}));
    // The same two lists: each page list's header and columns are the
    // command line's.
    byPage.forEach((list, index) => {
      assert.match(list, new RegExp(`^Seed: {4}${byCli[index].seed}$`, 'm'));
      for (const name of byCli[index].columns.names.filter((line) => line !== '')) {
        assert.ok(list.includes(name), name);
      }
    });
    // A reveal whose a was changed is refused by the page that answered.
    const tampered = fs.readFileSync(folder + '/reveal.txt', 'utf8')
      .replace(/\na ([0-9a-f])/, (all, digit) => '\na ' + (digit === '0' ? '1' : '0'));
    await paste(b.page, tampered);
    await b.page.waitForFunction(() => /committed/.test(document.getElementById('together-status')?.textContent ?? ''));
    // An offer no program would make (A's Use Min at 500 points) is refused
    // in the words the command line's --offer uses.
    const never = fs.readFileSync(folder + '/offer.txt', 'utf8')
      .replace(/^A (.*)$/m, (all, inputs) =>
        'A ' + inputs.replace(/points=\d+/, 'points=500').replace(/min=\w+/, 'min=normal'))
      // A commitment this page has not answered, so that the game is what
      // it judges.
      .replace(/^commitment ([0-9a-f])/m, (all, digit) => 'commitment ' + (digit === '0' ? '1' : '0'));
    assert.match(never, /^A .*min=normal/m);
    await paste(b.page, never);
    await b.page.waitForFunction(() => /can never draw/.test(document.getElementById('together-status')?.textContent ?? ''));
    assert.match(await statusLine(b.page), /player A's inputs can never draw a list: /);
    assert.deepEqual([...a.errors, ...b.errors], []);
    await a.context.close();
    await b.context.close();
  });

  test('Web Crypto gives the fixed vectors', async () => {
    const {context, page, errors} = await open();
    const got = await page.evaluate(async () => {
      const files = await filesModule();
      const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
      const bytes = (text) => Uint8Array.from(text.match(/../g), (h) => parseInt(h, 16));
      const digest = async (text) => hex(await crypto.subtle.digest('SHA-256', bytes(text)));
      const game = 'hostmuster-game 1\ndraws 1\n' +
                   'A army=6&points=2000&magic=1&orb=0&honours=1&max=double&min=off\n' +
                   'B army=2&points=2000&magic=1&orb=0&honours=0&max=off&min=off&own=3:4\n';
      const a = [...Array(32).keys()].map((i) => i.toString(16).padStart(2, '0')).join('');
      const b = [...Array(32).keys()].map((i) => (i + 32).toString(16).padStart(2, '0')).join('');
      const commitment = await digest(files.commitmentBytes(game, a));
      const seed = await digest(files.seedBytes(game, commitment, a, b));
      const drawn = files.togetherLists(files.revealText(game, commitment, a, b), seed);
      return {abc: hex(await crypto.subtle.digest('SHA-256', new TextEncoder().encode('abc'))),
              commitment, seed, seeds: drawn.map((list) => list.seed)};
    });
    assert.deepEqual(got, {
      abc: 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad',
      commitment: '712dabe5fc6b78f70ad1ad8b4d0cdc1128a66eda9d0d1f531abc838aecac51c7',
      seed: 'dc438f240d5635cec8f754f4aad2e2a37879699e3a5f5b8c0615f1b0bc212b8a',
      seeds: ['15871686896789108174', '298015705547455933'],
    });
    assert.deepEqual(errors, []);
    await context.close();
  });
});
