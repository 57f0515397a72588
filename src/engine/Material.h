#pragma once
// Materials: a shader by name, named colour slots and a main texture, as a renderer reads them.

#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

class Material {
 public:
  /// A material of the shader with this name ("Standard", "Gradient", ...), without colours.
  explicit Material(std::string shaderName) : shader_(std::move(shaderName)) {}
  const std::string& shader() const { return shader_; }

  /// Sets the colour slot of this name (for instance "_Color" or "_TopColor").
  void SetColor(const std::string& name, Color c) { colors_[name] = c; }
  /// The colour in the slot, or white when the slot was never set.
  Color GetColor(const std::string& name) const;
  bool HasColor(const std::string& name) const { return colors_.count(name) > 0; }
  /// The "_Color" slot.
  Color color() const { return GetColor("_Color"); }

  /// Resource path of the main texture ("" for none: the colour alone).
  std::string mainTexture;

 private:
  std::string shader_;
  std::map<std::string, Color> colors_;
};

}  // namespace engine
