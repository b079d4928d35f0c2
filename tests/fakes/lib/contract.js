'use strict';
// Holds requests and answers to a service's published description: OpenAPI
// 3.0/3.1, Swagger 2.0, or a plain JSON Schema file. Every check returns a
// list of violation texts; an empty list means the message conforms.
const fs = require('fs');
const path = require('path');
const Ajv = require('ajv').default;
const Ajv2020 = require('ajv/dist/2020').default;
const addFormats = require('ajv-formats').default;

const CONTRACTS = path.join(__dirname, '..', 'contracts');

// OpenAPI 3.0's `nullable` and boolean exclusive bounds are not JSON Schema;
// left in place, ajv either refuses the schema or lets bad values through.
function normalise(node) {
    if (Array.isArray(node)) return node.map(normalise);
    if (!node || typeof node !== 'object') return node;
    const out = {};
    for (const [k, v] of Object.entries(node)) out[k] = normalise(v);
    // Swagger 2.0 leftovers mark a property "required": true in place (a
    // parameter's own "required" stays).
    if (typeof out.required === 'boolean' && !('in' in out) && (out.type || out.$ref || out.properties)) delete out.required;
    if (typeof out.exclusiveMinimum === 'boolean') {
        if (out.exclusiveMinimum && typeof out.minimum === 'number') {
            out.exclusiveMinimum = out.minimum;
            delete out.minimum;
        } else delete out.exclusiveMinimum;
    }
    if (typeof out.exclusiveMaximum === 'boolean') {
        if (out.exclusiveMaximum && typeof out.maximum === 'number') {
            out.exclusiveMaximum = out.maximum;
            delete out.maximum;
        } else delete out.exclusiveMaximum;
    }
    // ajv compares every pair of items, which for a 10,000-item answer takes
    // seconds; the same check by each item's canonical text is linear.
    if (out.uniqueItems === true) {
        delete out.uniqueItems;
        out[UNIQUE] = true;
    }
    if ('nullable' in out || 'x-nullable' in out) {
        const nullable = out.nullable === true || out['x-nullable'] === true;
        delete out.nullable;
        delete out['x-nullable'];
        if (nullable) {
            if (typeof out.type === 'string') out.type = [out.type, 'null'];
            else if (Array.isArray(out.type)) { if (!out.type.includes('null')) out.type.push('null'); }
            else if (Array.isArray(out.enum)) { if (!out.enum.includes(null)) out.enum.push(null); }
            else return { anyOf: [out, { type: 'null' }] };
            if (Array.isArray(out.enum) && !out.enum.includes(null)) out.enum.push(null);
        }
    }
    return out;
}

const UNIQUE = 'x-fake-uniqueItems';

// JSON text with every object's keys in order, so equal values read alike.
function canonical(value) {
    if (Array.isArray(value)) return `[${value.map(canonical).join(',')}]`;
    if (value && typeof value === 'object') return `{${Object.keys(value).sort().map((k) => `${JSON.stringify(k)}:${canonical(value[k])}`).join(',')}}`;
    return JSON.stringify(value);
}

function uniqueItems(ajv) {
    const validate = (schema, data) => {
        if (!schema) return true;
        const seen = new Map();
        for (let i = 0; i < data.length; i++) {
            const text = canonical(data[i]);
            if (seen.has(text)) {
                validate.errors = [{ keyword: UNIQUE, message: `must NOT have duplicate items (items ## ${seen.get(text)} and ${i} are identical)`, params: { i, j: seen.get(text) } }];
                return false;
            }
            seen.set(text, i);
        }
        return true;
    };
    ajv.addKeyword({ keyword: UNIQUE, type: 'array', schemaType: 'boolean', errors: true, validate });
}

function pointer(tokens) {
    return '#/' + tokens.map((t) => String(t).replace(/~/g, '~0').replace(/\//g, '~1')).join('/');
}

function resolveRef(doc, node) {
    let guard = 0;
    while (node && node.$ref && guard++ < 20) {
        const parts = node.$ref.replace(/^#\//, '').split('/').map((p) => p.replace(/~1/g, '/').replace(/~0/g, '~'));
        node = parts.reduce((n, p) => (n ? n[p] : undefined), doc);
    }
    return node;
}

function mediaType(value) {
    return String(value || '').split(';')[0].trim().toLowerCase();
}

// Query and form values arrive as text; a parameter's schema says what they stand for.
function coerce(value, schema) {
    if (!schema) return value;
    const type = Array.isArray(schema.type) ? schema.type.find((t) => t !== 'null') : schema.type;
    if (type === 'array') {
        const list = Array.isArray(value) ? value : String(value).split(',');
        return list.map((v) => coerce(v, schema.items));
    }
    if (Array.isArray(value)) value = value[value.length - 1];
    if (type === 'integer' || type === 'number') return value !== '' && !isNaN(Number(value)) ? Number(value) : value;
    if (type === 'boolean') return value === 'true' ? true : value === 'false' ? false : value;
    return value;
}

function formatErrors(errors, what) {
    return (errors || []).map((e) => `${what}${e.instancePath || ''} ${e.message}${e.params && e.params.additionalProperty ? ` (${e.params.additionalProperty})` : ''}${e.params && e.params.allowedValues ? ` ${JSON.stringify(e.params.allowedValues)}` : ''}`);
}

class Contract {
    // quirks: { allowQuery: ['name', ...], extraParams: {opKey: [param, ...]},
    //   allowAccept: ['application/vnd.github+json'], paramValues: {name: fn(value) → bool},
    //   skipRequestBody: true (checked by the fake instead), removed: {opKey: text},
    //   emptyLists: {opKey: [field, ...]} (a list the description says is never empty may be),
    //   extraFields: {opKey: [field, ...]} (top-level answer fields the service sends beyond its schema),
    //   failuresLike: status (a failure status the description leaves out is held to that status's answer) }
    constructor(file, quirks = {}) {
        this.file = file;
        this.quirks = quirks;
        const raw = JSON.parse(fs.readFileSync(path.join(CONTRACTS, file), 'utf8'));
        this.kind = raw.swagger ? 'swagger2' : raw.openapi ? 'openapi' : 'jsonschema';
        const is2020 = raw.openapi && raw.openapi.startsWith('3.1');
        const AjvClass = is2020 ? Ajv2020 : Ajv;
        this.ajv = new AjvClass({ strict: false, allErrors: true, logger: false, validateFormats: true });
        addFormats(this.ajv);
        uniqueItems(this.ajv);
        this.doc = normalise(raw);
        delete this.doc.$schema;
        this.id = `https://contracts.invalid/${file}`;
        this.doc.$id = this.id;
        this.ajv.addSchema(this.doc);
        this.cache = new Map();
        this.ops = [];
        for (const [p, item] of Object.entries(this.doc.paths || {})) {
            for (const method of ['get', 'put', 'post', 'delete', 'patch']) {
                if (!item[method]) continue;
                const segments = p.split('/');
                this.ops.push({
                    key: `${method.toUpperCase()} ${p}`, method: method.toUpperCase(), path: p, segments,
                    params: segments.filter((s) => /^\{.*\}$/.test(s)).length,
                    op: item[method], pathParams: item.parameters || [], tokens: ['paths', p, method],
                });
            }
        }
        this.ops.sort((a, b) => a.params - b.params);
    }

    validator(tokens) {
        const key = pointer(tokens);
        if (!this.cache.has(key)) this.cache.set(key, this.ajv.getSchema(this.id + key));
        return this.cache.get(key);
    }

    check(tokens, value, what) {
        const validate = this.validator(tokens);
        if (!validate) return [`${what}: the description has no schema at ${pointer(tokens)}`];
        return validate(value) ? [] : formatErrors(validate.errors, what);
    }

    // The operation for a raw (still percent-encoded) path: literal segments
    // must match as sent, so "/%40me" is not "/@me".
    match(method, rawPath) {
        const sent = rawPath.split('/');
        for (const o of this.ops) {
            if (o.method !== method || o.segments.length !== sent.length) continue;
            const params = {};
            let ok = true;
            for (let i = 0; i < sent.length && ok; i++) {
                const s = o.segments[i];
                if (/^\{.*\}$/.test(s)) {
                    if (!sent[i]) ok = false;
                    else {
                        try { params[s.slice(1, -1)] = decodeURIComponent(sent[i]); } catch (e) { params[s.slice(1, -1)] = sent[i]; }
                    }
                } else ok = s === sent[i];
            }
            if (ok) return { ...o, values: params };
        }
        return null;
    }

    parameters(o) {
        const list = [...o.pathParams, ...(o.op.parameters || [])].map((p) => ({ p: resolveRef(this.doc, p), raw: p }));
        const byKey = new Map();
        for (const entry of list) if (entry.p) byKey.set(`${entry.p.in}:${entry.p.name}`, entry);
        return [...byKey.values()];
    }

    paramTokens(o, entry) {
        if (entry.raw.$ref) {
            const parts = entry.raw.$ref.replace(/^#\//, '').split('/').map((p) => p.replace(/~1/g, '/').replace(/~0/g, '~'));
            return this.kind === 'swagger2' ? parts : [...parts, 'schema'];
        }
        const inOp = (o.op.parameters || []).indexOf(entry.raw);
        const base = inOp >= 0 ? [...o.tokens, 'parameters', inOp] : ['paths', o.path, 'parameters', o.pathParams.indexOf(entry.raw)];
        return this.kind === 'swagger2' ? base : [...base, 'schema'];
    }

    // req: { method, rawPath, query: URLSearchParams, headers (lower-case), cookies, body (raw text), form, json }
    checkRequest(req) {
        if (this.quirks.elsewhere && this.quirks.elsewhere[`${req.method} ${req.rawPath}`]) return { op: null, violations: [] };
        const o = this.match(req.method, req.rawPath);
        if (!o) return { op: null, violations: [`request: no operation ${req.method} ${req.rawPath} in ${this.file}`] };
        const v = [];
        if (this.quirks.removed && this.quirks.removed[o.key]) v.push(`request: ${o.key}: ${this.quirks.removed[o.key]}`);
        const declared = new Set();
        for (const entry of this.parameters(o)) {
            const p = entry.p;
            let value;
            if (p.in === 'path') value = o.values[p.name];
            else if (p.in === 'query') { declared.add(p.name); const all = req.query.getAll(p.name); value = all.length > 1 ? all : all[0]; }
            else if (p.in === 'header') value = req.headers[p.name.toLowerCase()];
            else if (p.in === 'cookie') value = req.cookies[p.name];
            else if (p.in === 'formData') value = req.form ? req.form[p.name] : undefined;
            else continue;
            if (value === undefined) {
                if (p.required) v.push(`request: missing required ${p.in} parameter "${p.name}"`);
                continue;
            }
            const quirk = this.quirks.paramValues && this.quirks.paramValues[p.name];
            if (quirk && quirk(value)) continue;
            const what = `request: ${p.in} parameter "${p.name}"`;
            if (this.kind === 'swagger2') {
                v.push(...this.checkSwaggerParam(p, value, what));
                continue;
            }
            if (!p.schema) continue;
            v.push(...this.check(this.paramTokens(o, entry), coerce(value, resolveRef(this.doc, p.schema)), what));
        }
        const extra = (this.quirks.extraParams || {})[o.key] || [];
        for (const e of extra) {
            declared.add(e.name);
            const value = req.query.get(e.name);
            if (value === null) { if (e.required) v.push(`request: missing required query parameter "${e.name}"`); continue; }
            if (e.check && !e.check(value)) v.push(`request: query parameter "${e.name}" ${e.text || 'is malformed'}: ${JSON.stringify(value)}`);
        }
        for (const name of new Set(req.query.keys())) {
            if (!declared.has(name) && !(this.quirks.allowQuery || []).includes(name)) v.push(`request: query parameter "${name}" is not in the description`);
        }
        v.push(...this.checkRequestBody(o, req));
        const accept = mediaType(req.headers.accept);
        if (accept && accept !== '*/*' && !(this.quirks.allowAccept || []).includes(accept)) {
            const offered = new Set();
            for (const r of Object.values(o.op.responses || {})) {
                const resolved = resolveRef(this.doc, r) || {};
                for (const m of Object.keys(resolved.content || {})) offered.add(m);
                for (const m of o.op.produces || this.doc.produces || []) offered.add(m);
            }
            if (offered.size && !offered.has(accept)) v.push(`request: Accept "${accept}" is none of ${[...offered].join(', ')}`);
        }
        return { op: o, violations: v };
    }

    // A Swagger 2.0 parameter carries its schema keywords beside name and in.
    checkSwaggerParam(p, value, what) {
        const key = `swagger-param:${p.in}:${p.name}:${JSON.stringify(p)}`;
        if (!this.cache.has(key)) {
            const schema = { ...p };
            for (const k of ['name', 'in', 'required', 'description', 'allowEmptyValue', 'collectionFormat']) delete schema[k];
            delete schema.$id;
            this.cache.set(key, this.ajv.compile(schema));
        }
        const validate = this.cache.get(key);
        const coerced = coerce(value, p);
        return validate(coerced) ? [] : formatErrors(validate.errors, what);
    }

    checkRequestBody(o, req) {
        const hasBody = req.body.length > 0;
        const type = mediaType(req.headers['content-type']);
        if (this.kind === 'swagger2') {
            const consumes = o.op.consumes || this.doc.consumes || [];
            if (hasBody && consumes.length && !consumes.includes(type)) return [`request: body of type "${type}", the operation takes ${consumes.join(', ')}`];
            return [];
        }
        const rb = resolveRef(this.doc, o.op.requestBody);
        if (!rb) return hasBody ? [`request: ${o.key} takes no body`] : [];
        if (!hasBody) return rb.required ? ['request: the required body is missing'] : [];
        if (this.quirks.skipRequestBody) return [];
        const content = rb.content || {};
        if (!content[type]) return [`request: body of type "${type || 'none'}", the operation takes ${Object.keys(content).join(', ')}`];
        if (!content[type].schema) return [];
        let value;
        if (type === 'application/json') {
            try { value = JSON.parse(req.body); } catch (e) { return [`request: body is no JSON: ${e.message}`]; }
        } else if (type === 'application/x-www-form-urlencoded') value = req.form;
        else return [];
        const tokens = o.op.requestBody.$ref ? [...o.op.requestBody.$ref.replace(/^#\//, '').split('/'), 'content', type, 'schema'] : [...o.tokens, 'requestBody', 'content', type, 'schema'];
        return this.check(tokens, value, 'request: body');
    }

    responseEntry(o, status) {
        const responses = o.op.responses || {};
        for (const key of [String(status), `${String(status)[0]}XX`, 'default']) {
            if (responses[key]) {
                const tokens = responses[key].$ref ? responses[key].$ref.replace(/^#\//, '').split('/').map((p) => p.replace(/~1/g, '/')) : [...o.tokens, 'responses', key];
                return { entry: resolveRef(this.doc, responses[key]), tokens };
            }
        }
        return null;
    }

    // body: parsed JSON (or undefined for none); events: parsed event-stream data items.
    checkResponse(o, status, contentType, body, events) {
        // An operation the description gives no answers for is not checked here.
        if (!o || !Object.keys(o.op.responses || {}).length) return [];
        const found = this.quirks.failureIsDefault && status === 200 && body && body.ok === false
            ? this.responseEntry(o, 'default')
            : this.responseEntry(o, status) || (status >= 400 && this.quirks.failuresLike ? this.responseEntry(o, this.quirks.failuresLike) : null);
        if (!found) return [`answer: status ${status} is not in the description of ${o.key}`];
        const { entry, tokens } = found;
        const type = mediaType(contentType);
        if (this.kind === 'swagger2') {
            if (!entry.schema) return [];
            if (body === undefined) return ['answer: no body, the description has one'];
            const emptyAllowed = ((this.quirks.emptyLists || {})[o.key] || []).map((f) => `answer/${f} must NOT have fewer than 1 items`);
            const extraAllowed = ((this.quirks.extraFields || {})[o.key] || []).map((f) => `answer must NOT have additional properties (${f})`);
            return this.check([...tokens, 'schema'], body, 'answer').filter((t) => !emptyAllowed.includes(t) && !extraAllowed.includes(t));
        }
        const content = entry.content || {};
        if (!Object.keys(content).length) return body !== undefined && status !== 204 ? [] : [];
        if (!content[type]) return [`answer: content type "${type || 'none'}" is none of ${Object.keys(content).join(', ')}`];
        const media = content[type];
        if (events) {
            if (!media.schema) return [];
            return events.flatMap((e, i) => this.check([...tokens, 'content', type, 'schema'], e, `answer: event ${i}`));
        }
        if (body === undefined) return ['answer: no body, the description has one'];
        if (media.schema) return this.check([...tokens, 'content', type, 'schema'], body, 'answer');
        return exampleShape(media, body);
    }
}

// A description that gives only examples (no schema): the answer must carry
// the example's top-level fields with the same JSON types.
function exampleShape(media, body) {
    const examples = Object.values(media.examples || {});
    if (!examples.length) return [];
    let example = examples[0].value;
    if (typeof example === 'string') { try { example = JSON.parse(example); } catch (e) { return []; } }
    const kind = (x) => (x === null ? 'null' : Array.isArray(x) ? 'array' : typeof x);
    if (kind(body) !== kind(example)) return [`answer: is ${kind(body)}, the description's example is ${kind(example)}`];
    if (kind(example) !== 'object') return [];
    const v = [];
    for (const [k, x] of Object.entries(example)) {
        if (!(k in body)) v.push(`answer: field "${k}" is missing (the description's example has it)`);
        else if (x !== null && body[k] !== null && kind(x) !== kind(body[k])) v.push(`answer/${k}: is ${kind(body[k])}, the description's example has ${kind(x)}`);
        else if (k === 'object' && typeof x === 'string' && body[k] !== x) v.push(`answer/object: is "${body[k]}", the description's example has "${x}"`);
    }
    return v;
}

module.exports = { Contract, normalise, mediaType };
