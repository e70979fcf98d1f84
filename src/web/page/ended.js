// The page once Exit is pressed: a line, and a way back. Loaded by app.js
// at the press; it uses app.js's `page` by name.
'use strict';

(() => {
  // only closes a window that a script opened
  window.close();
  document.body.textContent = '';
  const ended = document.createElement('main');
  ended.className = 'ended';
  const text = document.createElement('p');
  // The address still holds the list's link, which draws it again.
  const listed = page.shown !== null && page.shown.fragment !== null;
  text.textContent = 'Hostmuster has ended. Nothing was saved.' +
                     (listed ? ' The list you drew is still in the address.' : '');
  const again = document.createElement('button');
  again.type = 'button';
  again.textContent = listed ? 'Back to the list' : 'Start again';
  again.addEventListener('click', () => {
    if (listed) location.reload();
    else location.href = location.pathname;
  });
  ended.append(text, again);
  document.body.append(ended);
  again.focus();
})();
