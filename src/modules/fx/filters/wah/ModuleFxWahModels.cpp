/*
 * Compiles the three wah frames that the header declares as extern templates.
 */
#include "modules/fx/filters/wah/ModuleFxWahModels.h"

template class FxFrame<WahCore<CBWahVoicing>>;
template class FxFrame<WahCore<AXWahVoicing>>;
template class FxFrame<WahCore<VGWahVoicing>>;
