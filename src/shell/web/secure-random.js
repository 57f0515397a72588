// libsodium's random source in a WebAssembly build: 32 bits from the platform's secure
// generator (the browser's crypto.getRandomValues, or Node's crypto module).
Module["getRandomValue"] = (function() {
  if (typeof crypto !== "undefined" && crypto.getRandomValues) {
    return function() {
      var word = new Uint32Array(1);
      crypto.getRandomValues(word);
      return word[0] >>> 0;
    };
  }
  var nodeCrypto = require("crypto");
  return function() { return nodeCrypto.randomBytes(4).readUInt32LE(0); };
})();
