#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Turns a bound value into what a view shows: another value (text, a number) or an image.
// Transformers are registered by name at start-up so that interface files can name them in a
// binding ("transformer"); a binding through one only reads. Main thread only for the registry.
class ValueTransformer {
public:
    enum class ResultClass { value, image };

    virtual ~ValueTransformer() = default;

    virtual ResultClass transformedValueClass() const { return ResultClass::value; }
    virtual bool allowsReverseTransformation() const { return false; }
    // The value a value transformer gives; null for an image transformer.
    virtual Value transformedValue(const Value& /*value*/) const { return {}; }
    // The image an image transformer gives; nothing for a value transformer.
    virtual std::optional<Image> transformedImage(const Value& /*value*/) const { return std::nullopt; }

    static void setValueTransformer(std::string name, std::shared_ptr<ValueTransformer> transformer);
    // Null for a name not registered.
    static std::shared_ptr<ValueTransformer> named(std::string_view name);
    // Forgets every registration (between sessions).
    static void resetRegistry();
};

}  // namespace platform
