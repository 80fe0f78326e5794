// A small driver of headless Chromium over the DevTools protocol, and a static file server for
// the page, both on loopback. Node 20 with --experimental-websocket.
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png' };

// Serves `root` on 127.0.0.1 at a free port; resolves to { url, close }.
function serve(root) {
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, rel);
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() })));
}

// Starts Chromium with a fresh profile folder (kept across reloads of one browser); `env` adds
// to its environment (TZ), `flags` to its command line.
async function launch({ width = 540, height = 960, flags = [], env = {}, userDataDir } = {}) {
  const udd = userDataDir || fs.mkdtempSync(path.join(os.tmpdir(), 'pinrise-chromium-'));
  const port = 9300 + Math.floor(Math.random() * 600);
  const chrome = spawn('chromium', ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required', '--no-first-run', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', `--remote-debugging-port=${port}`, `--user-data-dir=${udd}`,
    `--window-size=${width},${height}`, ...flags, 'about:blank'], { stdio: 'ignore', env: { ...process.env, ...env } });
  let target;
  for (let i = 0; i < 150 && !target; i++) {
    await sleep(100);
    try { target = (await (await fetch(`http://127.0.0.1:${port}/json`)).json()).find((t) => t.type === 'page'); } catch (e) {}
  }
  if (!target) { chrome.kill('SIGKILL'); throw new Error('chromium did not start'); }
  const ws = new WebSocket(target.webSocketDebuggerUrl);
  await new Promise((r, j) => { ws.addEventListener('open', r); ws.addEventListener('error', j); });
  let id = 0;
  const pending = new Map();
  const page = { console: [], exceptions: [], udd };
  ws.addEventListener('message', (ev) => {
    const m = JSON.parse(ev.data);
    if (m.id && pending.has(m.id)) { pending.get(m.id)(m); pending.delete(m.id); return; }
    if (m.method === 'Runtime.consoleAPICalled') {
      page.console.push({ type: m.params.type, text: m.params.args.map((a) => a.value ?? a.description).join(' ') });
    } else if (m.method === 'Runtime.exceptionThrown') {
      const d = m.params.exceptionDetails;
      page.exceptions.push((d.exception && d.exception.description) || d.text);
    }
  });
  page.send = (method, params = {}) => new Promise((resolve, reject) => {
    const i = ++id;
    pending.set(i, (m) => (m.error ? reject(new Error(method + ': ' + m.error.message)) : resolve(m.result)));
    ws.send(JSON.stringify({ id: i, method, params }));
  });
  page.eval = async (expression) => {
    const r = await page.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error('evaluate ' + expression + ': ' + r.exceptionDetails.text);
    return r.result.value;
  };
  // Polls `expression` until it is truthy; gives its value, or throws after `ms`.
  page.waitFor = async (expression, ms, what) => {
    const end = Date.now() + ms;
    for (;;) {
      let v;
      try { v = await page.eval(expression); } catch (e) {}
      if (v) return v;
      if (Date.now() > end) throw new Error(`waited ${ms} ms for ${what || expression}`);
      await sleep(50);
    }
  };
  page.shot = async (clip) => Buffer.from((await page.send('Page.captureScreenshot', { format: 'png', ...(clip ? { clip: { ...clip, scale: 1 } } : {}) })).data, 'base64');
  page.touch = (type, points) => page.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  page.close = async () => { try { ws.close(); } catch (e) {} chrome.kill('SIGTERM'); await sleep(200); if (!userDataDir) fs.rmSync(udd, { recursive: true, force: true }); };
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  return page;
}

module.exports = { serve, launch, sleep };
