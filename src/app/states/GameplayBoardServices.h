// The board view's services in a gameplay scene: the playback's defaults
// with the scene's board, battle stage and recipe manager handed in, so
// popped tiles fly food to the turn owner's avatar and trails to its
// recipes. It lives on the board object, as long as the view that uses it.
#pragma once

#include "app/grid/view/BoardViewServices.h"
#include "engine/component.h"

namespace app {

class GameplayBoardServices : public eng::Component {
public:
    BoardViewServices& services() { return services_; }

private:
    BoardViewServices services_;
};

}  // namespace app
