// node minify_scripts.cjs FILE...
// Minifies the page's scripts in place: the program's Emscripten glue and
// the page's own scripts, for the page's transfer size.  Names at a
// script's top level stay, since the page's scripts and the glue share them
// (Module, gameKeys).  Terser is Debian's node-terser.
"use strict";
const {readFileSync, writeFileSync} = require("node:fs");
const {minify} = require("terser");

(async () => {
  for (const file of process.argv.slice(2)) {
    const result = await minify(readFileSync(file, "utf8"), {compress: true, mangle: true});
    writeFileSync(file, result.code);
  }
})().catch((error) => {
  console.error(`minify_scripts: ${error.message}`);
  process.exit(1);
});
