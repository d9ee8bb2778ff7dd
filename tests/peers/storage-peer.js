// The storage side of the tests' company service: grants, copies and reads on the blob storage
// emulator, all through the storage library with the emulator's well-known account, so no signing
// code of the program is under test.
//
//   node storage-peer.js <node_modules folder> <blob endpoint>
//
// One JSON object a line on stdin, one answer a line on stdout ({"ok":true,...} or
// {"ok":false,"error":"..."}), in order.
"use strict";

const path = require("path");
const readline = require("readline");

const modules = process.argv[2];
const endpoint = process.argv[3].replace(/\/+$/, "");
const storage = require(path.join(modules, "@azure/storage-blob"));

// The emulator's own account, known to everyone; it lives only here, in the test peers.
const accountName = "devstoreaccount1";
const accountKey =
  "Eby8vdM02xNOcqFlqUwJPLlmEtlCDXJ1OUzFT50uSRZ6IFsuFq2UVErCz4I6tq/K1SZFPTOtr/KBHBeksoGMGw==";
const credential = new storage.StorageSharedKeyCredential(accountName, accountKey);
const service = new storage.BlobServiceClient(endpoint, credential);

async function grant(request) {
  const container = service.getContainerClient(request.container);
  await container.createIfNotExists();
  const identifier = "corvina-" + request.container.slice(0, 8);
  const expiresOn = new Date(Date.now() + 24 * 3600 * 1000);
  await container.setAccessPolicy(undefined, [
    {
      id: identifier,
      accessPolicy: { permissions: request.permissions || "racw", startsOn: new Date(Date.now() - 3600 * 1000), expiresOn },
    },
  ]);
  const query = storage.generateBlobSASQueryParameters(
    { containerName: request.container, identifier },
    credential
  );
  let signature = query.signature;
  if (request.wrongSignature)
    signature = signature.slice(0, -4) + (signature.endsWith("AAA=") ? "BBB=" : "AAA=");
  const parameters = [
    "sv=" + encodeURIComponent(query.version),
    "si=" + encodeURIComponent(identifier),
    "sr=c",
    "sig=" + encodeURIComponent(signature),
  ];
  return { url: container.url, parameters };
}

async function copy(request) {
  const from = service.getContainerClient(request.from);
  const to = service.getContainerClient(request.to);
  await to.createIfNotExists();
  for (let i = 0; i < request.blobs.length; ++i) {
    const bytes = await from.getBlockBlobClient(request.blobs[i]).downloadToBuffer();
    await to.getBlockBlobClient(request.names[i]).uploadData(bytes);
  }
  return {};
}

async function list(request) {
  const container = service.getContainerClient(request.container);
  const blobs = [];
  if (!(await container.exists())) return { blobs };
  for await (const blob of container.listBlobsFlat())
    blobs.push({ name: blob.name, size: blob.properties.contentLength, type: blob.properties.blobType });
  blobs.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  return { blobs };
}

async function read(request) {
  await service.getContainerClient(request.container).getBlobClient(request.blob).downloadToFile(request.file);
  return {};
}

async function write(request) {
  const container = service.getContainerClient(request.container);
  await container.createIfNotExists();
  const bytes = Buffer.from(request.text, "utf8");
  await container.getBlockBlobClient(request.blob).upload(bytes, bytes.length);
  return {};
}

const operations = { grant, copy, list, read, write };

let queue = Promise.resolve();
readline.createInterface({ input: process.stdin }).on("line", (line) => {
  queue = queue.then(async () => {
    let answer;
    try {
      const request = JSON.parse(line);
      const operation = operations[request.op];
      if (!operation) throw new Error("unknown operation " + request.op);
      answer = Object.assign({ ok: true }, await operation(request));
    } catch (error) {
      answer = { ok: false, error: String(error && error.message ? error.message : error) };
    }
    process.stdout.write(JSON.stringify(answer) + "\n");
  });
});
