// Drawing together in the page: two players' pages make one seed that
// neither can choose, passing three links (or texts) between them. Player
// A's page offers; B's page opens the offer link and answers; A's page
// opens the answer link, shows both lists and a reveal link; B's page opens
// that, checks it against what it kept, and shows the same two lists.
// Every text and every byte string hashed comes from the module of files
// (the C++ the command line and the window use); this file draws the
// secrets (crypto.getRandomValues), hashes (crypto.subtle, only in a secure
// context) and keeps the draws in the browser's storage. Loaded by app.js
// when first needed; it uses app.js's `page` and functions by name.
'use strict';

(() => {
  const kKeptKey = 'hostmuster-together';
  const kKinds = ['offer', 'answer', 'reveal'];
  let files = null;

  const $t = (id) => document.getElementById(id);

  function hexOf(bytes) {
    return [...new Uint8Array(bytes)].map((b) => b.toString(16).padStart(2, '0')).join('');
  }

  function bytesOf(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return bytes;
  }

  async function sha256(hex) {
    return hexOf(await crypto.subtle.digest('SHA-256', bytesOf(hex)));
  }

  function secret() {
    return hexOf(crypto.getRandomValues(new Uint8Array(32)));
  }

  // A text in a link: base64url of its UTF-8 bytes.
  function toLink(kind, text) {
    let binary = '';
    for (const byte of new TextEncoder().encode(text)) binary += String.fromCharCode(byte);
    const encoded = btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    return location.origin + location.pathname + '#' + kind + '=' + encoded;
  }

  function fromLink(value) {
    const binary = atob(value.replace(/-/g, '+').replace(/_/g, '/'));
    return new TextDecoder('utf-8', {fatal: true})
      .decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
  }

  function kept() {
    try {
      return localStorage.getItem(kKeptKey) ?? '';
    } catch (error) {
      return '';
    }
  }

  // Keeps a record before its text leaves the page: a secret not kept is
  // never sent.
  function keep(record) {
    localStorage.setItem(kKeptKey, kept() + record);
  }

  function status(text, isError) {
    const line = $t('together-status');
    line.textContent = text;
    line.classList.toggle('error', Boolean(isError));
    line.setAttribute('role', isError ? 'alert' : 'status');
  }

  // The text to pass on, as a link when it fits one, and always as text.
  function handOver(kind, text, caption) {
    const link = toLink(kind, text);
    const fits = link.length - link.indexOf('#') - 1 <= kLongestLink;
    $t('together-pass').hidden = false;
    $t('together-pass-caption').textContent = caption;
    $t('together-link').value = fits ? link : '';
    $t('together-link').hidden = !fits;
    $t('together-copy-link').hidden = !fits;
    $t('together-text').value = text;
    if (!fits) {
      status('This game\'s armies are too long for a link: copy the text instead, and the ' +
             'other page reads it pasted.', false);
    }
  }

  function showLists(lists) {
    const area = $t('together-lists');
    area.textContent = '';
    for (const list of lists) {
      const section = document.createElement('section');
      const heading = document.createElement('h3');
      heading.textContent = 'Player ' + list.role + (list.seed ? ', seed ' + list.seed : '');
      const text = document.createElement('pre');
      text.textContent = list.text ?? 'No list: ' + list.error;
      section.append(heading, text);
      if (list.json) {
        const save = document.createElement('button');
        save.type = 'button';
        save.textContent = 'Download ' + list.role + '\'s list';
        save.addEventListener('click', () => saveFile(list.json, 'application/json',
          'hostmuster-together-' + list.role.toLowerCase() + '.hostmuster.json'));
        section.append(save);
      }
      area.append(section);
    }
  }

  async function drawLists(revealText, game, commitment, a, b) {
    const digest = await sha256(files.seedBytes(game, commitment, a, b));
    showLists(files.togetherLists(revealText, digest));
  }

  async function offer() {
    const army = Number($t('together-army').value);
    const game = files.togetherGame(page.window.nextFragment(), army, $t('together-points').value);
    if (game.error) return status(game.error + '.', true);
    const a = secret();
    const commitment = await sha256(files.commitmentBytes(game.game, a));
    keep(files.keptRecord('A', game.game, commitment, a));
    handOver('offer', files.offerText(game.game, commitment), 'Your offer, for player B:');
    status('Send the offer to player B. When B\'s answer comes, open its link here.', false);
  }

  async function answer(text, read) {
    // Asked again (a reload, a second tap on the link): the same answer,
    // which issues no second secret.
    const again = files.keptAnswer(kept(), text);
    if (again) {
      handOver('answer', files.answerText(read.commitment, again), 'Your answer, for player A:');
      status('You answered this offer before: this is the same answer again. Send it to ' +
             'player A, and open A\'s reveal link here when it comes.', false);
      return;
    }
    const fault = files.answerFault(kept(), text);
    if (fault) return status(fault + '.', true);
    const b = secret();
    keep(files.keptRecord('B', read.game, read.commitment, b));
    handOver('answer', files.answerText(read.commitment, b), 'Your answer, for player A:');
    status('Send the answer to player A. A has not revealed yet: open A\'s reveal link ' +
           'here when it comes. A player who does not reveal forfeits the draw.', false);
  }

  async function reveal(text, read) {
    const draw = files.takeAnswer(kept(), text);
    if (draw.error) return status(draw.error + '.', true);
    if (!draw.taken) keep(files.takenRecord(read.commitment, read.secretB));
    const revealText = files.revealText(draw.game, read.commitment, draw.secretA, read.secretB);
    handOver('reveal', revealText, 'Your reveal, for player B:');
    await drawLists(revealText, draw.game, read.commitment, draw.secretA, read.secretB);
    status('Both lists are drawn from the seed you made together; send the reveal to player ' +
           'B, whose page draws the same two.', false);
  }

  async function accept(text, read) {
    const committed = await sha256(files.commitmentBytes(read.game, read.secretA));
    const fault = files.revealFault(kept(), text, committed);
    if (fault) return status(fault + '.', true);
    if (!kept().includes(files.revealedRecord(read.commitment))) {
      keep(files.revealedRecord(read.commitment));
    }
    $t('together-pass').hidden = true;
    await drawLists(text, read.game, read.commitment, read.secretA, read.secretB);
    status('The reveal holds: both lists are drawn from the seed you made together.', false);
  }

  // Runs a step that reads the kept draws and keeps one, one step at a
  // time across this browser's tabs: two tabs answering one offer at once
  // would otherwise keep two answers.
  function step(run) {
    return navigator.locks ? navigator.locks.request(kKeptKey, run) : run();
  }

  // Any of the three texts, from a link or pasted.
  async function read(text) {
    const got = files.readTogetherText(text);
    if (got.error) return status(got.error + '.', true);
    if (got.game) {
      $t('together-game').textContent = 'Player A draws ' + got.a + '; player B draws ' +
                                        got.b + '.';
    }
    try {
      await step(() => {
        if (got.kind === 'offer') return answer(text, got);
        if (got.kind === 'answer') return reveal(text, got);
        return accept(text, got);
      });
    } catch (error) {
      status('This browser could not keep the draw (' + error.message + '); nothing was sent.',
             true);
    }
  }

  function build() {
    // Its own few rules, kept out of the style sheet every first list loads.
    const style = document.createElement('style');
    style.textContent = '.together{max-width:44rem}' +
      '.together input,.together textarea,.together select{width:100%;box-sizing:border-box}' +
      '.together pre{overflow-x:auto;font-size:.85em}';
    document.head.append(style);
    const dialog = document.createElement('dialog');
    dialog.id = 'together';
    dialog.className = 'together';
    dialog.setAttribute('aria-labelledby', 'together-heading');
    dialog.innerHTML = `<form method="dialog">
<h2 id="together-heading">Draw Together</h2>
<p>Two players make one seed that neither can choose, and draw a list each from it. Each
page makes its own secret; pass the links between you.</p>
<p id="together-game"></p>
<fieldset id="together-offer"><legend>Offer a game (you are player A)</legend>
<label>Player B's army <select id="together-army"></select></label>
<label>Player B's target <input id="together-points" inputmode="decimal" autocomplete="off"></label>
<button type="button" id="together-make">Make Offer</button></fieldset>
<div id="together-pass" hidden><p id="together-pass-caption"></p>
<input id="together-link" readonly aria-label="Link to send">
<button type="button" id="together-copy-link">Copy Link</button>
<textarea id="together-text" readonly rows="6" aria-label="Text to send"></textarea></div>
<label class="together-paste">Or paste the other player's text
<textarea id="together-pasted" rows="4"></textarea></label>
<button type="button" id="together-read">Read Text</button>
<p id="together-status" role="status"></p>
<div id="together-lists" class="together-lists"></div>
<button type="submit" id="together-close">Close</button></form>`;
    document.body.append(dialog);
    // Text only, never markup: the thirteen built-in armies, or A's own.
    ['Same army as yours', ...page.armyLines.slice(0, 13)].forEach((name, index) => {
      $t('together-army').append(new Option(name, String(index)));
    });
    $t('together-points').value = page.window.state().Text1;
    $t('together-make').addEventListener('click', () => step(offer).catch((error) =>
      status('This browser could not keep the offer (' + error.message + '); nothing was sent.',
             true)));
    $t('together-copy-link').addEventListener('click', async () =>
      status(await copyText($t('together-link').value) ? 'Link copied.' : 'The link could not be copied.',
             false));
    $t('together-read').addEventListener('click', () => read($t('together-pasted').value));
    return dialog;
  }

  // Opens the dialog; with a text from a link, reads it at once.
  async function open(text) {
    if (!window.isSecureContext || !crypto.subtle) {
      showMessage('Drawing together needs a secure page (https, or this computer): only there ' +
                  'does the browser offer its hashing.', true);
      return;
    }
    files ??= await filesModule();
    const dialog = $t('together') ?? build();
    $t('together-offer').hidden = text !== undefined;
    if (!dialog.open) dialog.showModal();
    // Until A's reveal comes, B's side says A has not revealed.
    const awaiting = files.awaitingReveal(kept());
    if (awaiting > 0) {
      status('A has not revealed yet: ' + (awaiting === 1
        ? '1 offer you answered awaits its reveal.'
        : awaiting + ' offers you answered await their reveal.'), false);
    }
    if (text !== undefined) await read(text);
  }

  // The text a link carries, or undefined for a link of another kind.
  function linkText() {
    const match = /^#(offer|answer|reveal)=([A-Za-z0-9_-]*)$/.exec(location.hash);
    if (!match || !kKinds.includes(match[1])) return undefined;
    try {
      return fromLink(match[2]);
    } catch (error) {
      return '';
    }
  }

  window.hostmusterTogether = {open, linkText};
})();
