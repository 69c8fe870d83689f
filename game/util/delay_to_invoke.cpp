/*
 * Takes the action by value, since the coroutine outlives the call's arguments, and skips an empty
 * one.
 */
#include "game/util/delay_to_invoke.h"

bb::Routine DelayToInvoke::DelayToInvokeDo(std::function<void()> action, float delaySeconds) {
  co_await bb::WaitForSeconds{delaySeconds};
  if (action) action();
}
