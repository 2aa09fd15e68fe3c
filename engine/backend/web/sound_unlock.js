// Browsers keep a page's sound off until the player acts on the page. SDL resumes its audio on
// key presses, mouse presses and touch starts, but a touch counts as such an act only when the
// finger lifts: the first tap of any kind resumes the sound here.
(function () {
  var events = ["pointerup", "touchend", "mousedown", "keydown"];
  function resume() {
    var sdl = Module["SDL2"];
    var context = sdl && sdl.audioContext;
    if (!context) return;
    if (context.state === "suspended") context.resume();
    if (context.state === "running") {
      events.forEach(function (name) { document.removeEventListener(name, resume, true); });
    }
  }
  events.forEach(function (name) { document.addEventListener(name, resume, true); });
})();
