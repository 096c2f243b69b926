import { launch } from './support.mjs';
const browser = await launch();
const names = ['lumidrom-script','proto-frame','lumidrom-core-ready','first-paint','lumidrom-first-frame'];
const urls = process.argv.slice(2);
const all = urls.map(() => []);
for (let i = 0; i < 11; i++) for (const [u, url] of urls.entries()) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 600 });
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { timeout: 60000 });
  await new Promise(r => setTimeout(r, 60));
  all[u].push(await page.evaluate((n) => n.map(x => performance.getEntriesByName(x)[0]?.startTime ?? -1), names));
  await context.close();
}
const med = (a) => a.slice().sort((x, y) => x - y)[a.length >> 1];
for (const [u, url] of urls.entries()) console.log(url.slice(-30), names.map((n, j) => n + '=' + med(all[u].map(r => r[j])).toFixed(0)).join(' '));
await browser.close();
