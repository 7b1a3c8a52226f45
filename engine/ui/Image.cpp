#include "engine/ui/Image.h"

namespace gh {

std::span<const EnumEntry<ImageType>> DescribeEnum(ImageType*) {
    static constexpr EnumEntry<ImageType> kEntries[] = {GH_ENUM_ENTRY(ImageType, Simple),
                                                        GH_ENUM_ENTRY(ImageType, Filled)};
    return kEntries;
}

std::span<const EnumEntry<FillMethod>> DescribeEnum(FillMethod*) {
    static constexpr EnumEntry<FillMethod> kEntries[] = {GH_ENUM_ENTRY(FillMethod, Radial360),
                                                         GH_ENUM_ENTRY(FillMethod, Horizontal),
                                                         GH_ENUM_ENTRY(FillMethod, Vertical)};
    return kEntries;
}

std::span<const EnumEntry<FillOrigin>> DescribeEnum(FillOrigin*) {
    static constexpr EnumEntry<FillOrigin> kEntries[] = {
        GH_ENUM_ENTRY(FillOrigin, Bottom), GH_ENUM_ENTRY(FillOrigin, Right), GH_ENUM_ENTRY(FillOrigin, Top),
        GH_ENUM_ENTRY(FillOrigin, Left)};
    return kEntries;
}

void Image::Describe(TypeBuilder<Image>& b) {
    b.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise);
}

}  // namespace gh
