import { launch } from './support.mjs';
const browser = await launch();
const url = process.argv[2];
for (let i = 0; i < 3; i++) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 600 });
  await page.tracing.start({ path: `/tmp/proto/c${i}.json`, categories: ['devtools.timeline', 'v8', 'blink', 'blink.user_timing', 'loading', 'toplevel', 'disabled-by-default-devtools.timeline.frame'] });
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { timeout: 60000 });
  await new Promise(r => setTimeout(r, 200));
  await page.tracing.stop();
  await context.close();
}
await browser.close();
