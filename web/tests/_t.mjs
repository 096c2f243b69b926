import { launch } from './support.mjs';
const browser = await launch();
const names = ['lumidrom-script','proto-frame','lumidrom-core-ready','p-drawn','first-paint','lumidrom-first-frame'];
const all = [];
for (let i = 0; i < 9; i++) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 600 });
  await page.goto(process.argv[2]);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { timeout: 60000 });
  await new Promise(r => setTimeout(r, 100));
  all.push(await page.evaluate((n) => n.map(x => performance.getEntriesByName(x)[0]?.startTime ?? -1), names));
  await context.close();
}
const med = (a) => a.slice().sort((x, y) => x - y)[a.length >> 1];
names.forEach((n, j) => console.log(n.padEnd(24), med(all.map(r => r[j])).toFixed(1)));
await browser.close();
