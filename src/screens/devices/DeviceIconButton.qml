import Brenvox

// The devices page's glyph buttons.
BvxIconButton {}
