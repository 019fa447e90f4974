// Defines one global integer, initialized to zero.
int placeholder = 0;
