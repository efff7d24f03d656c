// A seeded run is the same game on the desktop and in the browser build: the autoplay of a few customers
// prints the same lines from the desktop program and from the WebAssembly one under node.
//
// Run: node --test web/seeded_run_test.mjs (after scripts/build-web all and a desktop build).
// PANCAKE_DESKTOP names the desktop program (default build/debug/pancake-diner), PANCAKE_WEB_BUILD the
// browser build's folder.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const run = promisify(execFile);
const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const desktop = process.env.PANCAKE_DESKTOP ?? join(root, 'build', 'debug', 'pancake-diner');
const wasm = join(process.env.PANCAKE_WEB_BUILD ?? join(root, 'build', 'web'), 'pancake-diner.js');
const game = ['--autoplay', '3', '--headless', '--seed', '7', '--mute'];

// The autoplay's lines on standard output, from a fresh data folder.
async function autoplayLines(command, args) {
  const dataDir = mkdtempSync(join(tmpdir(), 'pancake-seeded-'));
  try {
    const { stdout } = await run(command, [...args, ...game, '--data-dir', dataDir], {
      maxBuffer: 1 << 20,
      timeout: 240000,
    });
    return stdout.trim().split('\n');
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
}

test('a seeded autoplay prints the same lines on the desktop and in the browser build', async () => {
  const [onDesktop, inWasm] = await Promise.all([
    autoplayLines(desktop, []),
    autoplayLines(process.execPath, ['--no-experimental-fetch', wasm]),
  ]);
  assert.ok(onDesktop.length >= 4, `the desktop run printed only:\n${onDesktop.join('\n')}`);
  assert.match(onDesktop[0], /^customer 1: order /);
  assert.deepEqual(inWasm, onDesktop);
});
