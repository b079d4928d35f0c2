'use strict';
const { Contract } = require('../lib/contract');
const { requireAuthorization } = require('../lib/helpers');
const { authScheme, bodyType } = require('../lib/rules');

// unavailableModels: models this key may not use (the account's project
// lacks access); finishReason: how the answer ends, "length" when the token
// cap cut it (the reply is then what came before the cap).
const initialState = () => ({ token: 'sk-fake-openai', reply: 'Here is the plan.\nFirst, outline.', chunkSize: 8, created: 1765800000,
    unavailableModels: [], finishReason: 'stop' });

// https://developers.openai.com/api/docs/deprecations: the chat models of the
// deprecations page and the day each leaves the API (the dated snapshots, and
// the bare names the API reference marks "Announced shutdown date: 2027-01-14").
const SHUTDOWN = {
    'gpt-4o': '2027-01-14', 'gpt-4o-2024-08-06': '2027-01-14', 'gpt-4o-2024-11-20': '2027-01-14',
    'gpt-4o-mini': '2027-01-14', 'gpt-4o-mini-2024-07-18': '2027-01-14', 'gpt-4.1': '2027-01-14',
    'gpt-4.1-2025-04-14': '2027-01-14', 'gpt-4.1-mini': '2027-01-14', 'gpt-4.1-mini-2025-04-14': '2027-01-14',
    'gpt-4o-2024-05-13': '2026-10-23', 'gpt-4-turbo': '2026-10-23', 'gpt-4': '2026-10-23', 'gpt-3.5-turbo': '2026-10-23',
};
// Reasoning models (the o-series, GPT-5 and later) take max_completion_tokens:
// max_tokens "is not compatible with o-series models" (the Chat Completions
// reference, openai-subset.json) and is refused for them.
const REASONING = /^(o\d|gpt-[5-9]|gpt-\d\d)/;
// The most a chat model without reasoning writes in one answer ("Max output
// tokens" on each model's page, e.g. https://platform.openai.com/docs/models/gpt-4o
// and https://platform.openai.com/docs/models/gpt-4.1); a larger cap is refused.
const MAX_OUTPUT = {
    'gpt-4o': 16384, 'gpt-4o-2024-08-06': 16384, 'gpt-4o-2024-11-20': 16384, 'gpt-4o-mini': 16384, 'gpt-4o-mini-2024-07-18': 16384,
    'gpt-4.1': 32768, 'gpt-4.1-2025-04-14': 32768, 'gpt-4.1-mini': 32768, 'gpt-4.1-mini-2025-04-14': 32768,
};

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, json: { error: { message, type: status === 429 ? 'rate_limit_exceeded' : status === 401 ? 'invalid_request_error' : 'server_error', param: null, code: status === 401 ? 'invalid_api_key' : null } } });
    return {
        name: 'openai',
        // The description declares only 200 and 429, yet every failure comes in
        // the 429's error body (https://platform.openai.com/docs/guides/error-codes).
        contract: new Contract('openai-subset.json', { failuresLike: '429' }),
        initialState,
        errorAnswer,
        rules: [
            // https://platform.openai.com/docs/api-reference/authentication: the key goes as a bearer token.
            authScheme({
                scheme: 'Bearer',
                doc: 'https://platform.openai.com/docs/api-reference/authentication',
                answer: () => ({ status: 401, json: { error: { message: "You didn't provide an API key. You need to provide your API key in an Authorization header using Bearer auth (i.e. Authorization: Bearer YOUR_KEY), or as the password field (with blank username) if you're accessing the API from your browser and are prompted for a username and password. You can obtain an API key from https://platform.openai.com/account/api-keys.",
                    type: 'invalid_request_error', param: null, code: null } } }),
            }),
            // https://platform.openai.com/docs/api-reference/making-requests: JSON bodies with "Content-Type: application/json".
            bodyType({
                doc: 'https://platform.openai.com/docs/api-reference/making-requests',
                answer: () => ({ status: 400, json: { error: { message: "We could not parse the JSON body of your request. (HINT: This likely means you aren't using your HTTP library correctly. The OpenAI API expects a JSON payload, but what was sent was not valid JSON. If you have trouble figuring out how to fix this, please contact us through our help center at help.openai.com.)",
                    type: 'invalid_request_error', param: null, code: null } } }),
            }),
            {
                name: 'model in service',
                doc: 'https://developers.openai.com/api/docs/deprecations',
                broken: (ctx) => {
                    const model = ctx.json && ctx.json.model;
                    const day = SHUTDOWN[model];
                    return day && new Date(ctx.fake.now()).toISOString().slice(0, 10) >= day ? `model "${model}" was shut down on ${day}` : null;
                },
                answer: (ctx) => ({ status: 404, json: { error: { message: `The model \`${ctx.json.model}\` does not exist or you do not have access to it.`,
                    type: 'invalid_request_error', param: null, code: 'model_not_found' } } }),
            },
            {
                name: 'max_completion_tokens',
                doc: 'https://developers.openai.com/api/reference/resources/chat/subresources/completions/methods/create',
                broken: (ctx) => (ctx.json && ctx.json.max_tokens !== undefined && REASONING.test(String(ctx.json.model))
                    ? `max_tokens with the reasoning model "${ctx.json.model}", which takes max_completion_tokens` : null),
                answer: () => ({ status: 400, json: { error: { message: "Unsupported parameter: 'max_tokens' is not supported with this model. Use 'max_completion_tokens' instead.",
                    type: 'invalid_request_error', param: 'max_tokens', code: 'unsupported_parameter' } } }),
            },
            {
                name: 'completion tokens within the model',
                doc: 'https://platform.openai.com/docs/models/gpt-4o',
                broken: (ctx) => {
                    const body = ctx.json || {};
                    const most = MAX_OUTPUT[body.model];
                    const asked = body.max_completion_tokens !== undefined ? body.max_completion_tokens : body.max_tokens;
                    return most && asked > most ? `a cap of ${asked} tokens for "${body.model}", which writes at most ${most}` : null;
                },
                answer: (ctx) => {
                    const body = ctx.json;
                    const asked = body.max_completion_tokens !== undefined ? body.max_completion_tokens : body.max_tokens;
                    return { status: 400, json: { error: { message: `max_tokens is too large: ${asked}. This model supports at most ${MAX_OUTPUT[body.model]} completion tokens, whereas you provided ${asked}.`,
                        type: 'invalid_request_error', param: 'max_tokens', code: 'invalid_value' } } };
                },
            },
        ],
        authorize: (ctx) => requireAuthorization(ctx, 'Bearer', ctx.state.token, errorAnswer),
        routes: [
            { method: 'POST', path: '/v1/chat/completions', handler: (ctx) => {
                const body = ctx.json || {};
                // A model the key's project has no access to is refused as one
                // that does not exist (https://platform.openai.com/docs/guides/error-codes,
                // 404 "The model ... does not exist or you do not have access to it").
                if (ctx.state.unavailableModels.includes(body.model)) {
                    return { status: 404, json: { error: { message: `The model \`${body.model}\` does not exist or you do not have access to it.`,
                        type: 'invalid_request_error', param: null, code: 'model_not_found' } } };
                }
                const base = { id: 'chatcmpl-fake1', object: 'chat.completion.chunk', created: ctx.state.created, model: body.model || 'gpt-4o', system_fingerprint: 'fp_fake' };
                const text = ctx.state.reply;
                if (!body.stream) {
                    return { json: { id: base.id, object: 'chat.completion', created: base.created, model: base.model,
                        choices: [{ index: 0, message: { role: 'assistant', content: text, refusal: null }, finish_reason: ctx.state.finishReason, logprobs: null }] } };
                }
                const events = [{ data: { ...base, choices: [{ index: 0, delta: { role: 'assistant', content: '' }, finish_reason: null, logprobs: null }] } }];
                for (let i = 0; i < text.length; i += ctx.state.chunkSize)
                    events.push({ data: { ...base, choices: [{ index: 0, delta: { content: text.slice(i, i + ctx.state.chunkSize) }, finish_reason: null, logprobs: null }] } });
                events.push({ data: { ...base, choices: [{ index: 0, delta: {}, finish_reason: ctx.state.finishReason, logprobs: null }] } });
                events.push({ data: '[DONE]' });
                return { events, pieceBytes: ctx.state.pieceBytes };
            } },
        ],
    };
};
