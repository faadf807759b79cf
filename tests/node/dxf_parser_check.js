// Reads DXF files written by the program with the npm package dxf-parser.
// Exit code 77: skipped (the package is not installed).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

let DxfParser;
try {
  DxfParser = require('dxf-parser');
} catch (e) {
  process.exit(77);
}

const tool = process.argv[2];
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pelo-dxf-parser-'));
const source = path.join(folder, 'paths.txt');
fs.writeFileSync(source, [
  '11 0 0 0', '10 10 0 0', '10 10 10 0', '128 3 0 0', '11 20 0 0', '10 25.125 3.5 0',
  '11 40 0 0', `13 5 ${Math.PI} ${-Math.PI / 2}`,
].join('\n') + '\n');

const failures = [];
const expect = (ok, text) => { if (!ok) failures.push(text); };
const close = (a, b) => Math.abs(a - b) <= 0.001;

for (const style of [1, 2]) {
  const out = path.join(folder, `ours${style}.dxf`);
  execFileSync(tool, ['dxf-write', source, out, '3', String(style)]);
  const dxf = new DxfParser().parseSync(fs.readFileSync(out, 'utf8'));
  const types = dxf.entities.map((e) => e.type);
  if (style === 1) {
    expect(JSON.stringify(types) === JSON.stringify(['LINE', 'LINE', 'LINE', 'ARC']),
      `style 1 entities ${types}`);
    const third = dxf.entities[2];
    expect(third.layer === '3' && close(third.vertices[1].x, 25.125), 'style 1 third line');
    const arc = dxf.entities[3];
    expect(close(arc.center.x, 45) && close(arc.radius, 5), 'style 1 arc');
  } else {
    expect(JSON.stringify(types) === JSON.stringify(['POLYLINE', 'POLYLINE']),
      `style 2 entities ${types}`);
    expect(dxf.entities[0].vertices.length === 3, 'style 2 vertices');
  }
}
fs.rmSync(folder, { recursive: true, force: true });
for (const f of failures) console.log('FAIL:', f);
console.log(`dxf-parser checks: ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
