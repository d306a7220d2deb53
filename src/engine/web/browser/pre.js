// Runs inside the module before the game starts.
// SDL's audio code expects this helper from newer emscripten releases: an audio context starts suspended until
// the player touches the page, so it is resumed at the first touch, click or key (the page may do it first).
function autoResumeAudioContext(ctx, elements) {
  if (!ctx || typeof document === 'undefined') return;
  var events = ['touchstart', 'touchend', 'mousedown', 'keydown'];
  var targets = elements || [document];
  function resume() {
    if (ctx.state === 'suspended' && ctx.resume) ctx.resume().catch(function() {});
    if (ctx.state !== 'suspended') {
      events.forEach(function(e) { targets.forEach(function(t) { t.removeEventListener(e, resume); }); });
    }
  }
  events.forEach(function(e) { targets.forEach(function(t) { t.addEventListener(e, resume); }); });
}

// SDL's audio callback calls a C function pointer this way (newer emscripten releases provide it).
function dynCall(sig, ptr, args) {
  return wasmTable.get(ptr).apply(null, args || []);
}
