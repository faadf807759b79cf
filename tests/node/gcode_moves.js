// Reads a G-code file with the npm package gcode-toolpath and prints each
// straight move as "G0|G1 x0 y0 z0 x1 y1 z1 F", F the feed in effect.
// Exit code 77: the package is not installed; 3: the program has an arc.
'use strict';
const fs = require('fs');

let Toolpath;
try {
  Toolpath = require('gcode-toolpath');
} catch (e) {
  process.exit(77);
}

const lines = [];
let feed = 0;
let arcs = 0;
const interpreter = new Toolpath({
  addLine: (modal, a, b) => {
    lines.push([modal.motion, a.x, a.y, a.z, b.x, b.y, b.z, feed].join(' '));
  },
  addArcCurve: () => { arcs += 1; },
});
// The F word of a feed move comes with the G1 words; the interpreter keeps
// no feed of its own.
for (const code of ['G0', 'G1']) {
  const move = interpreter.handlers[code];
  interpreter.handlers[code] = (params) => {
    if (params.F !== undefined) feed = params.F;
    move(params);
  };
}
interpreter.loadFromStringSync(fs.readFileSync(process.argv[2], 'utf8'));
process.stdout.write(lines.join('\n') + (lines.length ? '\n' : ''));
process.exit(arcs ? 3 : 0);
