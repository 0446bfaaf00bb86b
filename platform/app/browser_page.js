// What the window asks of the page in a browser: the pixel ratio it renders at, capped, and the
// safe area the page's insets leave on the canvas.
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas's backing store by this ratio. A phone's 3x would draw 2.25 times the
  // pixels of 2x for a difference few can see at arm's length; the page may set its own cap.
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
    var cap = Module.pixelRatioCap || 2;
    return Math.min(ratio, cap);
  },

  // The safe area's insets in the canvas's pixels (left, bottom, right, top), from the page's
  // Module.safeArea() in CSS pixels of the canvas; nothing without one.
  snowfight_safe_area: function (out) {
    var insets = Module.safeArea ? Module.safeArea() : null;
    var canvas = Module.canvas;
    var rect = canvas ? canvas.getBoundingClientRect() : null;
    var scale = rect && rect.width > 0 ? canvas.width / rect.width : 1;
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = insets ? Math.max(0, insets[i]) * scale : 0;
  }
});
