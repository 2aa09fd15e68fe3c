// The page around the game: the canvas, the loading bar while the game and its data download,
// the back navigation as the game's back button, and (in a page opened with ?test) the hook
// scripts/web-test drives the game through.
(function () {
  "use strict";
  var script = document.currentScript;
  var loading = document.getElementById("loading");
  var fill = loading.querySelector(".fill");
  var status = loading.querySelector(".status");
  var canvas = document.getElementById("canvas");
  var args = (script.getAttribute("data-arguments") || "").split(" ").filter(Boolean);

  function showProgress(fraction, text) {
    var percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
    if (text) status.textContent = text;
  }

  function showMessage(text) {
    loading.classList.remove("done");
    loading.querySelector(".bar").style.display = "none";
    status.textContent = text;
  }

  // The game's code starts downloading with this script rather than once knotted.js has
  // arrived and run, and compiles while it streams in.
  var code = fetch("knotted.wasm", { credentials: "same-origin" });
  function instantiate(imports, received) {
    code
      .then(function (response) { return WebAssembly.instantiateStreaming(response, imports); })
      .catch(function () {
        // A host that sends the code under another type: compile it from its bytes instead.
        return fetch("knotted.wasm", { credentials: "same-origin" })
          .then(function (response) { return response.arrayBuffer(); })
          .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
      })
      .then(
        function (result) { received(result.instance, result.module); },
        function (error) { showMessage("The game could not be loaded (" + error + ")."); });
    return {};
  }

  // The emscripten loader reports the data download as "Downloading data... (done/total)".
  var downloaded = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/;
  var Module = (window.Module = {
    canvas: canvas,
    arguments: args,
    instantiateWasm: instantiate,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    setStatus: function (text) {
      var m = downloaded.exec(text || "");
      if (m && Number(m[2]) > 0) showProgress((0.9 * Number(m[1])) / Number(m[2]), "Loading…");
    },
    onFirstFrame: function (ms) {
      Module.firstFrameMs = ms;
      showProgress(1, "");
      loading.classList.add("done");
      canvas.focus();
    },
    onFailure: function (text) { showMessage(text); },
    onAbort: function (what) {
      showMessage("The game stopped: " + what + ". Reloading the page starts it again.");
    },
  });

  // The back navigation of a phone's browser (or the browser's back button) is the game's
  // back button: one entry is kept in the history for it once the player has tapped the page.
  var armed = false;
  function armBack() {
    if (armed) return;
    armed = true;
    history.pushState({ knotted: true }, "");
  }
  ["pointerup", "keydown"].forEach(function (name) {
    document.addEventListener(name, armBack, { once: true, capture: true });
  });
  window.addEventListener("popstate", function () {
    if (Module._knotted_page_back) Module._knotted_page_back();
    history.pushState({ knotted: true }, "");
  });
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });

  // The canvas follows the window's size (SDL re-fits it on every resize) and its pixel density:
  // a window moved to another screen, or zoomed, changes the density without a resize, so one
  // is sent then and the canvas draws at the new density.
  function watchDensity() {
    var query = matchMedia("(resolution: " + devicePixelRatio + "dppx)");
    query.addEventListener("change", function changed() {
      query.removeEventListener("change", changed);
      window.dispatchEvent(new Event("resize"));
      watchDensity();
    });
  }
  watchDensity();

  if (new URLSearchParams(location.search).has("test")) {
    Module.knottedTest = {
      run: function (lines) {
        var answer = Module.ccall("knotted_test_run", "string", ["string"], [lines]);
        return answer ? JSON.parse(answer) : null;
      },
    };
  }
})();
