// Reads Gerber files with @tracespace/parser, an independent reader, and prints per file what
// it found as JSON: whether the file parsed to its end, the X2 file attributes, the function of
// each aperture (from the TA.AperFunction in force where the aperture is defined), and the
// attribute comments it could not read. The attributes are standard comments ("G04 #@! ...").
const {createParser} = require('@tracespace/parser')
const fs = require('fs')
const path = require('path')

const report = {}
for (const file of process.argv.slice(2)) {
  const entry = {done: false, attributes: {}, apertures: {}, unknown: [], error: null}
  try {
    const parser = createParser()
    parser.feed(fs.readFileSync(file, 'latin1'))
    const tree = parser.results()
    let aperFunction = ''
    for (const node of tree.children) {
      if (node.type === 'unimplemented') {
        entry.unknown.push(node.value)
      } else if (node.type === 'comment' && node.comment.startsWith('#@!')) {
        const m = /^#@! T([FAD])(?:\.([A-Za-z]+))?(?:,(.*))?$/.exec(node.comment)
        if (!m) {
          entry.unknown.push(node.comment)
        } else if (m[1] === 'F') {
          entry.attributes[m[2]] = m[3] === undefined ? '' : m[3]
        } else if (m[1] === 'A' && m[2] === 'AperFunction') {
          aperFunction = m[3]
        } else if (m[1] === 'D' && (m[2] === undefined || m[2] === 'AperFunction')) {
          aperFunction = ''
        } else {
          entry.unknown.push(node.comment)
        }
      } else if (node.type === 'toolDefinition') {
        entry.apertures['D' + node.code] = aperFunction
      } else if (node.type === 'done') {
        entry.done = true
      }
    }
  } catch (e) {
    entry.error = String(e)
  }
  report[path.basename(file)] = entry
}
process.stdout.write(JSON.stringify(report))
