// Checks recorded answers of Quorent's local task API against its OpenAPI
// description: argv[2] is docs/local-api.yaml, argv[3] a JSON list of
// {method, path, status, body}, path written as in the description. Every
// answer must be described (path, method and status) and its body must
// match the schema there; an answer on a path the description does not
// list must match the shared Error schema. Prints each violation; exit 1
// when there is one.
import fs from 'node:fs';
import Ajv2020 from 'ajv/dist/2020.js';
import addFormats from 'ajv-formats';
import YAML from 'yaml';

const doc = YAML.parse(fs.readFileSync(process.argv[2], 'utf8'));
const exchanges = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
if (!String(doc.openapi).startsWith('3.1')) {
  console.log(`not an OpenAPI 3.1 description: ${doc.openapi}`);
  process.exit(1);
}

const ajv = new Ajv2020({ strict: false, allErrors: true });
addFormats(ajv);
// References inside the description point into its components.
const rebase = (node) => {
  if (Array.isArray(node)) return node.map(rebase);
  if (node && typeof node === 'object') {
    const out = {};
    for (const [k, v] of Object.entries(node)) out[k] = k === '$ref' && v.startsWith('#/') ? 'api' + v : rebase(v);
    return out;
  }
  return node;
};
ajv.addSchema({ $id: 'api', components: rebase(doc.components) });

const resolve = (node) => {
  while (node && node.$ref) node = node.$ref.slice(2).split('/').reduce((o, k) => o[k], doc);
  return node;
};

const problems = [];
for (const e of exchanges) {
  const label = `${e.method} ${e.path} → ${e.status}`;
  let schema;
  const item = doc.paths[e.path];
  if (!item) {
    schema = { $ref: 'api#/components/schemas/Error' };
  } else {
    const op = item[e.method.toLowerCase()];
    const response = op && resolve(op.responses[String(e.status)]);
    if (!op) {
      // A method the path does not take answers with the shared error.
      schema = { $ref: 'api#/components/schemas/Error' };
      if (e.status !== 405) problems.push(`${label}: method not described and not answered 405`);
    } else if (!response) {
      problems.push(`${label}: status not described`);
      continue;
    } else {
      const media = response.content && response.content['application/json'];
      if (!media) {
        if (e.body) problems.push(`${label}: a body where the description has none`);
        continue;
      }
      schema = rebase(media.schema);
    }
  }
  let body;
  try {
    body = JSON.parse(e.body);
  } catch (err) {
    problems.push(`${label}: body is not JSON: ${e.body.slice(0, 80)}`);
    continue;
  }
  const validate = ajv.compile(schema);
  if (!validate(body)) problems.push(`${label}: ${ajv.errorsText(validate.errors)} in ${e.body.slice(0, 200)}`);
}
for (const p of problems) console.log(p);
console.log(`${exchanges.length} answers checked, ${problems.length} not as described`);
process.exit(problems.length ? 1 : 0);
