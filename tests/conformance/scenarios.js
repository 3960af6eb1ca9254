// The game server's conformance scenarios, run with the published
// JavaScript client against a running server:
//   node scenarios.js            (QG_HOST, QG_PORT, QG_SERVER_KEY from the environment)
// Exits 0 when every scenario passed, 1 otherwise; each step is bounded in time.
'use strict';

global.WebSocket = require('ws');
const { Client } = require('@heroiclabs/nakama-js');

const host = process.env.QG_HOST || '127.0.0.1';
const port = process.env.QG_PORT || '7350';
const serverKey = process.env.QG_SERVER_KEY || '';
const STEP_MS = 5000;
const QUERY = '+properties.kingdom:2 +properties.version-long:1.0.17-135';
const PROPERTIES = { kingdom: '2', 'version-long': '1.0.17-135' };

let failures = 0;

function within(ms, promise, what) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms} ms`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

function check(condition, what) {
  if (!condition) throw new Error(`check failed: ${what}`);
}

async function scenario(name, body) {
  try {
    await body();
    console.log(`ok   ${name}`);
  } catch (err) {
    failures += 1;
    const detail = err && err.status ? `HTTP ${err.status}` : (err && err.message) || String(err);
    console.log(`FAIL ${name}: ${detail}`);
  }
}

// Resolves with the first event `register` hands its callback that passes `accept`.
function nextEvent(register, accept, what) {
  return within(STEP_MS, new Promise((resolve) => {
    register((event) => { if (!accept || accept(event)) resolve(event); });
  }), what);
}

async function main() {
  const client = new Client(serverKey, host, port, false, STEP_MS);
  const run = Date.now().toString(36) + Math.random().toString(36).slice(2, 8);
  let ann, bob;

  await scenario('authenticate by device', async () => {
    ann = await within(STEP_MS, client.authenticateDevice(`conformance-ann-${run}`, true), 'log-in');
    bob = await within(STEP_MS, client.authenticateDevice(`conformance-bob-${run}`, true), 'log-in');
    check(ann.token && ann.user_id, 'a session with a user id');
    check(ann.user_id !== bob.user_id, 'two devices, two accounts');
    check(!ann.isexpired(Date.now() / 1000), 'a fresh session has not expired');
    const again = await within(STEP_MS, client.authenticateDevice(`conformance-ann-${run}`, false), 'log-in');
    check(again.user_id === ann.user_id, 'the same device logs in to the same account');
  });
  if (!ann || !bob) return;

  await scenario('write and read a storage object; another user cannot read it', async () => {
    const value = { coins: 120, level: 7 };
    const acks = await within(STEP_MS, client.writeStorageObjects(ann, [{
      collection: 'saves', key: 'PlayerData', value, permission_read: 1, permission_write: 1,
    }]), 'write');
    check(acks.acks && acks.acks.length === 1, 'one acknowledgement');
    const mine = await within(STEP_MS, client.readStorageObjects(ann, {
      object_ids: [{ collection: 'saves', key: 'PlayerData', user_id: ann.user_id }],
    }), 'read');
    check(mine.objects.length === 1, 'the owner reads the object');
    check(JSON.stringify(mine.objects[0].value) === JSON.stringify(value), 'the value as written');
    let theirs;
    try {
      theirs = await within(STEP_MS, client.readStorageObjects(bob, {
        object_ids: [{ collection: 'saves', key: 'PlayerData', user_id: ann.user_id }],
      }), 'read');
    } catch (err) {
      if (err && err.message && err.message.includes('no answer')) throw err;
      theirs = { objects: [] };  // refused outright: as good as not shown
    }
    check(!theirs.objects || theirs.objects.length === 0, "another user does not see the owner's object");
  });

  await scenario('write and list a leaderboard record', async () => {
    const written = await within(STEP_MS, client.writeLeaderboardRecord(ann, '1p-followers', {
      score: 4321, subscore: 5,
    }), 'write');
    check(written.score === 4321 && written.owner_id === ann.user_id, 'the record as written');
    const list = await within(STEP_MS, client.listLeaderboardRecords(ann, '1p-followers', [ann.user_id], 10), 'list');
    check(list.records && list.records.some((r) => r.owner_id === ann.user_id && r.score === 4321),
      'the record in the top list');
    check(list.owner_records && list.owner_records.some((r) => r.owner_id === ann.user_id),
      "the record among the owner's records");
  });

  await scenario('call "ping_server"', async () => {
    const reply = await within(STEP_MS, client.rpc(ann, 'ping_server', {}), 'rpc');
    check(reply.payload && reply.payload.alive === true, 'the server is alive');
  });

  await scenario('two sockets matchmake, join, exchange match data, refuse 9000, see the leave', async () => {
    const annSocket = client.createSocket(false, false);
    const bobSocket = client.createSocket(false, false);
    await within(STEP_MS, annSocket.connect(ann, false), 'connect');
    await within(STEP_MS, bobSocket.connect(bob, false), 'connect');
    try {
      const annMatched = nextEvent((f) => { annSocket.onmatchmakermatched = f; }, null, 'matched');
      const bobMatched = nextEvent((f) => { bobSocket.onmatchmakermatched = f; }, null, 'matched');
      const annTicket = await within(STEP_MS, annSocket.addMatchmaker(QUERY, 2, 2, PROPERTIES, {}), 'ticket');
      const bobTicket = await within(STEP_MS, bobSocket.addMatchmaker(QUERY, 2, 2, PROPERTIES, {}), 'ticket');
      check(annTicket.ticket && bobTicket.ticket, 'tickets');
      const [a, b] = await Promise.all([annMatched, bobMatched]);
      check(a.token && b.token, 'a match token to both');
      check(a.users.length === 2, 'two users in the match');

      const annMatch = await within(STEP_MS, annSocket.joinMatch(undefined, a.token), 'join');
      const bobMatch = await within(STEP_MS, bobSocket.joinMatch(undefined, b.token), 'join');
      check(annMatch.match_id && annMatch.match_id === bobMatch.match_id, 'both in one match');
      const matchId = annMatch.match_id;

      const toBob = nextEvent((f) => { bobSocket.onmatchdata = f; }, (d) => d.op_code === 1001, 'data to bob');
      await annSocket.sendMatchState(matchId, 1001, JSON.stringify({ hello: 'bob' }));
      const gotBob = await toBob;
      check(new TextDecoder().decode(gotBob.data) === '{"hello":"bob"}', 'the bytes as sent');
      check(gotBob.presence && gotBob.presence.user_id === ann.user_id, "the sender's presence");

      const seenByAnn = [];
      annSocket.onmatchdata = (d) => seenByAnn.push(d.op_code);
      const toAnn = nextEvent((f) => {
        const previous = annSocket.onmatchdata;
        annSocket.onmatchdata = (d) => { previous(d); f(d); };
      }, (d) => d.op_code === 1002, 'data to ann');
      await bobSocket.sendMatchState(matchId, 9000, 'not yours to send');
      await bobSocket.sendMatchState(matchId, 1002, 'back to ann');
      const gotAnn = await toAnn;
      check(new TextDecoder().decode(gotAnn.data) === 'back to ann', 'the bytes as sent');
      check(!seenByAnn.includes(9000), 'a client-sent 9000 is not relayed');

      const leave = nextEvent((f) => { bobSocket.onmatchpresence = f; },
        (e) => (e.leaves || []).some((p) => p.user_id === ann.user_id), 'presence leave');
      annSocket.disconnect(false);
      await leave;
    } finally {
      for (const socket of [annSocket, bobSocket])
        if (socket.adapter.isOpen()) socket.disconnect(false);
    }
  });
}

main().then(() => {
  console.log(failures === 0 ? 'conformance: all scenarios passed' : `conformance: ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
}, (err) => {
  console.log(`conformance: stopped: ${err && err.message}`);
  process.exit(1);
});
