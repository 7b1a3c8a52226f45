#pragma once
// Image: a sprite (a picture by resource path, drawn tinted by the colour) or, with no sprite,
// a flat colour. A filled image shows fillAmount (0..1) of itself: radially around its centre
// (progress rings) or as a horizontal or vertical bar.

#include <span>
#include <string>

#include "engine/reflect/EnumInfo.h"
#include "engine/ui/Graphic.h"

namespace gh {

enum class ImageType { Simple, Filled };
enum class FillMethod { Radial360, Horizontal, Vertical };
// Where the fill starts: radial fills from that edge's middle, bars from that side.
enum class FillOrigin { Bottom, Right, Top, Left };
std::span<const EnumEntry<ImageType>> DescribeEnum(ImageType*);
std::span<const EnumEntry<FillMethod>> DescribeEnum(FillMethod*);
std::span<const EnumEntry<FillOrigin>> DescribeEnum(FillOrigin*);

class Image final : public Graphic {
public:
    std::string sprite;  // resource path under "ui/..."; empty: flat colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Top;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    static void Describe(TypeBuilder<Image>& b);
};

}  // namespace gh
