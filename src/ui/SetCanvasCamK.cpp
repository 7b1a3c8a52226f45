/*
 * Gives the canvas on its own object the camera that UIManagerK finds in its Awake.
 */
#include "src/ui/SetCanvasCamK.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "src/ui/UIManagerK.h"

void SetCanvasCamK::Start() {
    gh::Canvas* canvas = gameObject()->GetComponent<gh::Canvas>();
    UIManagerK* ui = UIManagerK::Existing();
    if (canvas && ui) canvas->worldCamera = ui->uicam.Get();
}
