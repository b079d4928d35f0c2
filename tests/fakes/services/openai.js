'use strict';
const { Contract } = require('../lib/contract');
const { requireAuthorization } = require('../lib/helpers');
const { authScheme, bodyType } = require('../lib/rules');

const initialState = () => ({ token: 'sk-fake-openai', reply: 'Here is the plan.\nFirst, outline.', chunkSize: 8, created: 1765800000 });

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, json: { error: { message, type: status === 429 ? 'rate_limit_exceeded' : status === 401 ? 'invalid_request_error' : 'server_error', param: null, code: status === 401 ? 'invalid_api_key' : null } } });
    return {
        name: 'openai',
        contract: new Contract('openai-subset.json'),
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
        ],
        authorize: (ctx) => requireAuthorization(ctx, 'Bearer', ctx.state.token, errorAnswer),
        routes: [
            { method: 'POST', path: '/v1/chat/completions', handler: (ctx) => {
                const body = ctx.json || {};
                const base = { id: 'chatcmpl-fake1', object: 'chat.completion.chunk', created: ctx.state.created, model: body.model || 'gpt-4o', system_fingerprint: 'fp_fake' };
                const text = ctx.state.reply;
                if (!body.stream) {
                    return { json: { id: base.id, object: 'chat.completion', created: base.created, model: base.model,
                        choices: [{ index: 0, message: { role: 'assistant', content: text, refusal: null }, finish_reason: 'stop', logprobs: null }] } };
                }
                const events = [{ data: { ...base, choices: [{ index: 0, delta: { role: 'assistant', content: '' }, finish_reason: null, logprobs: null }] } }];
                for (let i = 0; i < text.length; i += ctx.state.chunkSize)
                    events.push({ data: { ...base, choices: [{ index: 0, delta: { content: text.slice(i, i + ctx.state.chunkSize) }, finish_reason: null, logprobs: null }] } });
                events.push({ data: { ...base, choices: [{ index: 0, delta: {}, finish_reason: 'stop', logprobs: null }] } });
                events.push({ data: '[DONE]' });
                return { events, pieceBytes: ctx.state.pieceBytes };
            } },
        ],
    };
};
