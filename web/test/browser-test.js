// The browser build in headless Chromium: first frame, a start from the menu, a match played by
// touch, the pause screen through the back navigation, the profile kept across a reload and a
// closed browser, a damaged and a refused store, the time zone, and a page without WebGL.
//   node --experimental-websocket web/test/browser-test.js BUILD_DIR [SHOTS_DIR]
// Waits are generous; the figures (first frame, frame rate) are printed, not asserted tightly.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, sleep } = require('./chromium');

const root = path.resolve(process.argv[2] || 'build/web');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : '';
const zone = 'America/Sao_Paulo';
let failures = 0;
const check = (ok, what) => { console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`); if (!ok) failures++; };
const figure = (what) => console.log(`     ${what}`);

const hook = (name, arg) => arg === undefined
  ? `Module.ccall('pinrise_page_${name}', 'string', [], [])`
  : `Module.ccall('pinrise_page_${name}', 'string', ['string'], [${JSON.stringify(arg)}])`;
const ready = 'typeof Module === "object" && Module.framesShown > 0';

// Where a UI element is in the page, from the game's own layout.
async function where(page, objectPath) {
  const at = await page.waitFor(hook('where', objectPath), 10000, objectPath);
  const [fx, fy] = at.split(' ').map(Number);
  const r = await page.eval('(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()');
  return { x: r[0] + fx * r[2], y: r[1] + fy * r[3] };
}
async function tap(page, objectPath) {
  const at = await where(page, objectPath);
  await page.touch('touchStart', [{ x: at.x, y: at.y, id: 1 }]);
  await sleep(80);
  await page.touch('touchEnd', []);
}
const scene = (page) => page.eval(hook('scene'));
const pref = (page, key) => page.eval(hook('pref', key));
const waitScene = (page, name, ms = 20000) => page.waitFor(`${ready} && ${hook('scene')} === ${JSON.stringify(name)}`, ms, 'scene ' + name);
const waitActive = (page, p, ms = 10000) => page.waitFor(`${ready} && ${hook('active', p)} === "1"`, ms, p + ' active');
const waitSynced = async (page, before) => page.waitFor(`Module.profileSynced > ${before}`, 10000, 'the profile written to IndexedDB');

// Reloads and waits for the new page's menu (the old page answers until it is gone).
async function reload(page) {
  await page.eval('window.beforeReload = true');
  await page.send('Page.reload');
  await page.waitFor(`!window.beforeReload && ${ready}`, 30000, 'the first frame after a reload');
  await waitScene(page, 'MainMenu', 30000);
}

function consoleProblems(page) {
  const bad = page.console.filter((m) => m.type === 'error' || /exception|abort|Aborted|RuntimeError/i.test(m.text));
  return page.exceptions.concat(bad.map((m) => m.text));
}

(async () => {
  const started = Date.now();
  const server = await serve(root);
  const udd = fs.mkdtempSync(path.join(os.tmpdir(), 'pinrise-profile-'));
  let page = await launch({ userDataDir: udd, env: { TZ: zone } });
  try {
    // --- first frame and the menu ---
    await page.send('Page.navigate', { url: server.url });
    await page.waitFor(ready, 30000, 'the first frame');
    const firstFrame = await page.eval('Module.firstFrameMs');
    check(true, 'the first frame is shown');
    figure(`first frame ${Math.round(firstFrame)} ms after the page was opened (asked: within 3000 ms)`);
    await waitScene(page, 'MainMenu');
    check(true, 'the menu comes up');
    check((await page.eval(hook('time_zone'))) === zone, `the game's time zone is the browser's (${zone})`);
    await sleep(1500);
    if (shots) fs.writeFileSync(path.join(shots, 'web-menu.png'), await page.shot());

    // --- a start from the menu, by touch ---
    check(!(await pref(page, 'tutorialStep')), 'a fresh profile has no tutorialStep');
    await tap(page, '/MenuGUIHorizontal/SafeArea/HomeScreen/TapToPlay');
    await waitScene(page, 'Level1');
    check(true, 'a touch on the menu starts a match');
    await sleep(1500);

    // --- the flippers by touch: the flipper area changes while both are held ---
    const c = await page.eval('(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()');
    const flippers = { x: Math.round(c[0] + c[2] * 0.12), y: Math.round(c[1] + c[3] * 0.76), width: Math.round(c[2] * 0.76), height: Math.round(c[3] * 0.18) };
    const rest = await page.shot(flippers);
    const left = { x: c[0] + c[2] * 0.2, y: c[1] + c[3] * 0.6, id: 1 }, right = { x: c[0] + c[2] * 0.8, y: c[1] + c[3] * 0.6, id: 2 };
    await page.touch('touchStart', [left, right]);
    await sleep(400);
    const raised = await page.shot(flippers);
    if (shots) fs.writeFileSync(path.join(shots, 'web-match.png'), await page.shot());
    await page.touch('touchEnd', []);
    await sleep(400);
    check(!rest.equals(raised), 'holding both halves of the screen moves the flippers (the flipper area changes)');
    await page.waitFor(`${hook('pref', 'tutorialStep')} === "1"`, 10000, 'tutorialStep 1');
    check(true, 'the flipper lesson is stored (tutorialStep 1)');
    // A few seconds of play by touch, the flippers flicked in turn.
    const framesBefore = await page.eval('Module.framesShown');
    const t0 = Date.now();
    for (let i = 0; i < 12; i++) {
      await page.touch('touchStart', [i % 2 ? right : left]);
      await sleep(150);
      await page.touch('touchEnd', []);
      await sleep(250);
    }
    const fps = ((await page.eval('Module.framesShown')) - framesBefore) / ((Date.now() - t0) / 1000);
    figure(`frame rate in Level1: ${fps.toFixed(1)} frames a second; ${await page.eval(hook('frame_stats'))}`);

    // --- the pause screen: the browser's back navigation is the back key ---
    await page.eval('window.beforeBack = true');
    await page.eval('history.back()');
    await waitActive(page, '/HUD/HUDCanvas/Settings/SettingsScreen');
    check(true, 'going back in the browser opens the pause screen');
    // The ball may have reached the exit while the fingers played: any level will do, on this page.
    const sceneAfterBack = await scene(page);
    check(/^Level\d+$/.test(sceneAfterBack) && (await page.eval('window.beforeBack === true')),
      `and stays on the page (scene "${sceneAfterBack}")`);
    await sleep(1000);  // the screen opens with an animation, as a player sees it
    await tap(page, '/HUD/HUDCanvas/Settings/SettingsScreen/Card/ResumeButton');
    await page.waitFor(`${hook('active', '/HUD/HUDCanvas/Settings/SettingsScreen')} === "0"`, 10000, 'the pause screen closed');
    check(true, 'its resume button, touched, closes it');

    // --- the profile survives a reload and a closed browser ---
    // A new player's wallet is still empty: give it coins and gems to find again.
    await page.eval(`Module.ccall('pinrise_page_set_int', null, ['string', 'number'], ['availableCoins', 1234])`);
    await page.eval(`Module.ccall('pinrise_page_set_int', null, ['string', 'number'], ['availableGems', 56])`);
    const wallet = { coins: await pref(page, 'availableCoins'), gems: await pref(page, 'availableGems') };
    const syncedBefore = await page.eval('Module.profileSynced');
    await waitSynced(page, syncedBefore);
    await sleep(1500);  // the page writes what changed within half a second
    await reload(page);
    check((await pref(page, 'tutorialStep')) === '1', 'after a reload: tutorialStep is still 1');
    check((await pref(page, 'availableCoins')) === wallet.coins && (await pref(page, 'availableGems')) === wallet.gems,
      `after a reload: the wallet is the same (coins "${wallet.coins}", gems "${wallet.gems}")`);
    const coinsLabel = hook('text', '/MenuGUIHorizontal/SafeArea/WalletBar/Coins/Amount');
    let shown = '';
    // The counter shortens thousands, as on the desktop.
    try { shown = await page.waitFor(`${coinsLabel} === "1.2k" && "1.2k"`, 10000, 'the menu showing the coins'); }
    catch (e) { shown = await page.eval(coinsLabel); }
    check(shown === '1.2k', `and the menu shows it ("${shown}" coins)`);
    const problems1 = consoleProblems(page);
    check(problems1.length === 0, 'no exception or error on the console' + (problems1.length ? ': ' + problems1.join(' | ') : ''));
    await page.close();
    page = await launch({ userDataDir: udd, env: { TZ: zone } });
    await page.send('Page.navigate', { url: server.url });
    await waitScene(page, 'MainMenu', 30000);
    check((await pref(page, 'tutorialStep')) === '1', 'after the browser was closed and opened again: tutorialStep is still 1');

    // --- the back key on the menu's first screen leaves the page, as it leaves an app ---
    await page.eval('history.back()');
    let leftFor = '';
    try { leftFor = await page.waitFor('location.href === "about:blank" && location.href', 10000, 'the page left'); } catch (e) {}
    check(leftFor === 'about:blank', 'going back on the menu leaves the page for the one before it');
    await page.send('Page.navigate', { url: server.url });
    await waitScene(page, 'MainMenu', 30000);

    // --- a damaged store: a fresh profile, said on the console ---
    const synced = await page.eval('Module.profileSynced');
    await page.eval(`(() => { FS.writeFile('/profile/profile.sqlite', 'this is not a profile, only words '.repeat(200));
      try { FS.unlink('/profile/profile.sqlite-wal'); } catch (e) {} Module.profileSync(); return 1; })()`);
    await waitSynced(page, synced);
    page.console.length = 0;
    await reload(page);
    const broken = page.console.filter((m) => /is broken .*started a fresh profile/.test(m.text));
    check(broken.length === 1, 'a damaged store is moved aside with one console line' +
      (broken.length === 1 ? '' : ': ' + page.console.concat(page.exceptions.map((e) => ({ text: e }))).map((m) => m.text).join(' | ')));
    check(!(await pref(page, 'tutorialStep')), 'and a fresh profile starts');
    await page.close();

    // --- storage refused: the game plays on in memory, with one console line ---
    page = await launch();
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: 'Object.defineProperty(window, "indexedDB", { value: undefined });' });
    await page.send('Page.navigate', { url: server.url });
    await waitScene(page, 'MainMenu', 30000);
    await tap(page, '/MenuGUIHorizontal/SafeArea/HomeScreen/TapToPlay');
    await waitScene(page, 'Level1');
    const refusals = page.console.filter((m) => /the browser keeps no profile/.test(m.text));
    check(refusals.length === 1, 'without IndexedDB the game plays, with one console line about it');
    await page.close();

    // --- no WebGL: a plain message instead of a blank page ---
    page = await launch({ flags: ['--disable-webgl', '--disable-3d-apis'] });
    await page.send('Page.navigate', { url: server.url });
    const message = await page.waitFor('document.getElementById("message").style.display === "flex" && document.getElementById("message").textContent', 15000, 'the message');
    check(/WebGL/.test(message), 'without WebGL the page says so: ' + message);
  } catch (e) {
    check(false, String(e.stack || e));
    if (page) console.log(page.console.slice(-20).map((m) => '     console: ' + m.text).join('\n'));
  } finally {
    await page.close();
    server.close();
    fs.rmSync(udd, { recursive: true, force: true });
  }
  console.log(`${failures ? 'FAILED' : 'passed'} in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  process.exit(failures ? 1 : 0);
})();
