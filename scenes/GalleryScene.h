#pragma once

// "Gallery": every sprite of the art, a page at a time, and every animation playing, for art review.
class GalleryScene {
 public:
  static void Register();
};
