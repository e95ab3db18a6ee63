#pragma once
// Widgets: the few kinds of UI element both scenes are made of.
#include <string>

#include "SceneFile.h"

namespace scenegen {

Rect at(const std::string& anchor, double x, double y, double w, double h);

int label(SceneFile& s, const std::string& name, int parent, const Rect& r, const std::string& text, double size);
int picture(SceneFile& s, const std::string& name, int parent, const Rect& r, const std::string& sprite);
// A pressable picture with a caption; bindings are added with SceneFile::bind.
int pushButton(SceneFile& s, const std::string& name, int parent, const Rect& r, const std::string& caption,
               double size = 56, const std::string& sprite = "ui/button");
// A group: an object with no rectangle of its own; its children lie on the canvas.
int group(SceneFile& s, const std::string& name, int parent = 0, bool active = true);
// A dark veil over the whole screen that catches every press aimed at what lies beneath.
int veil(SceneFile& s, const std::string& name, int parent, double alpha = 0.65);

}  // namespace scenegen
