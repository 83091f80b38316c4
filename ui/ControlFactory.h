#pragma once

#include <QString>
#include <functional>
#include <memory>

class TComponent;
class TForm;

using ControlMaker = std::function<std::unique_ptr<TComponent>(TForm& owner)>;

// Makes an empty component of the kind a layout names ("TImage", "TBitBtn"
// ...); null for a kind the program does not know. The screen model's own
// kinds are always known; others register themselves (the clip player).
std::unique_ptr<TComponent> CreateComponent(const QString& kind, TForm& owner);
void RegisterControlKind(const QString& kind, ControlMaker maker);
