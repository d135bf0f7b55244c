// Keeps the helpers of emscripten's JavaScript library that SDL's browser code calls from
// its inline scripts (audio start on the first gesture, callbacks into the module); the link
// drops anything no C symbol asks for.
mergeInto(LibraryManager.library, {
  zc_web_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  zc_web_sdl_helpers: function () {},
});
