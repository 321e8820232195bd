// The harness's optional third reader: jsQR (npm), a decoder written apart from zxing-cpp
// and zbar. Same protocol as scan_harness_readers: one request a line, "PATH<TAB>HEX" (a
// binary PGM and the UTF-8 bytes the code should carry); answers "jsqr=R", R one of Y (read
// exactly the text), I (only from the inverted picture), W:HEX (another text), N (nothing).
//   npm install --prefix tools/scan_harness     (installs jsqr from package.json)
'use strict';
const fs = require('fs');
const path = require('path');
const readline = require('readline');
const jsQR = require(path.join(__dirname, 'node_modules', 'jsqr'));

function readPgm(file) {
  const bytes = fs.readFileSync(file);
  const header = bytes.toString('latin1', 0, Math.min(bytes.length, 64)).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error('not an 8-bit binary PGM: ' + file);
  const width = Number(header[1]), height = Number(header[2]);
  const grey = bytes.subarray(header[0].length, header[0].length + width * height);
  const rgba = new Uint8ClampedArray(width * height * 4);
  for (let i = 0; i < grey.length; ++i) {
    rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = grey[i];
    rgba[4 * i + 3] = 255;
  }
  return { rgba, width, height };
}

const lines = readline.createInterface({ input: process.stdin });
lines.on('line', (line) => {
  const [file, hex = ''] = line.split('\t');
  const expected = Buffer.from(hex, 'hex').toString('utf8');
  let answer = 'N';
  try {
    const { rgba, width, height } = readPgm(file);
    for (const [attempt, mark] of [['dontInvert', 'Y'], ['onlyInvert', 'I']]) {
      let code = null;
      try {
        code = jsQR(rgba, width, height, { inversionAttempts: attempt });
      } catch (failure) {
        // jsQR throws on some codes it cannot decode (large versions): no result.
      }
      if (!code) continue;
      if (code.data === expected) { answer = mark; break; }
      if (answer === 'N') answer = 'W:' + Buffer.from(code.data, 'utf8').toString('hex');
    }
    process.stdout.write('jsqr=' + answer + '\n');
  } catch (failure) {
    process.stdout.write('error ' + String(failure.message).replace(/\s+/g, ' ') + '\n');
  }
});
