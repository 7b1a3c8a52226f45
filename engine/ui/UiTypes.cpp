#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Ui.h"

namespace gh {

void RegisterUiTypes(TypeRegistry& r) {
    r.Register<RectTransform>("RectTransform");
    r.Register<Canvas>("Canvas");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<Graphic>("Graphic");
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    r.Register<Selectable>("Selectable");
    r.Register<Button>("Button");
    r.Register<Toggle>("Toggle");
    r.Register<Slider>("Slider");
    r.Register<InputField>("InputField");
    r.Register<ListLayout>("ListLayout");
    r.Register<PointerTrigger>("PointerTrigger");
}

}  // namespace gh
