#!/usr/bin/env bash
# A person against the computer on the real terminal: the computer types its own name, and
# after the person's claim its cursor is seen walking, one field at a time, to a field it
# claims within 2 seconds, and the person's next move starts from that field; Esc
# during its turn abandons the game, and the terminal is restored at the end. With --demo it
# plays both: the title and the names go on by themselves, and Esc ends the program.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"

# The number of board fields in player 2's colour, dark or bright.
red_fields() {
  local row col count=0
  for row in 1 2 3 4 5 6 7 8 9; do
    for col in 1 2 3 4 5 6 7 8 9; do
      case "$(field_colour "$row" "$col")" in
        124 | 203 | 196) count=$((count + 1)) ;;
      esac
    done
  done
  echo "$count"
}

# Whether the yellow cursor is on the field at board row $1, column $2.
cursor_on() {
  [[ "$(field_colour "$1" "$2")" == 227 ]]
}


# Every field "row col" of the board, and its first cell "row col" on the screen.
board_fields=()
board_cells=()
for row in 1 2 3 4 5 6 7 8 9; do
  for col in 1 2 3 4 5 6 7 8 9; do
    board_fields+=("$row $col")
    board_cells+=("$(field_cell "$row" "$col")")
  done
done

# The fields that show the cursor's yellow (as a full block's foreground or a blank's
# background), read from one capture of the pane.
cursor_fields_now() {
  local i=0 style
  while IFS= read -r style; do
    [[ "$style" == "fg=227 bg=19"* || "$style" == *"bg=227"* ]] && echo "${board_fields[$i]}"
    i=$((i + 1))
  done < <(e2e_cell_styles "${board_cells[@]}")
}

# The fields "row,col" between the top-left field and board row $1, column $2 that the walk
# there passes: rows first, each axis the shorter way round the edge.
walk_fields() {
  local row=1 col=1 down=$((($1 - 1 + 9) % 9)) right=$((($2 - 1 + 9) % 9))
  local row_step=1 col_step=1
  ((down > 9 - down)) && row_step=-1 && down=$((9 - down))
  ((right > 9 - right)) && col_step=-1 && right=$((9 - right))
  while ((down > 0)); do
    row=$(((row - 1 + row_step + 9) % 9 + 1)) && down=$((down - 1))
    ((down > 0 || right > 0)) && echo "$row,$col"
  done
  while ((right > 0)); do
    col=$(((col - 1 + col_step + 9) % 9 + 1)) && right=$((right - 1))
    ((right > 0)) && echo "$row,$col"
  done
}

# The number of steps of a walk from the top-left field to board row $1, column $2.
steps_to() {
  local down=$(($1 - 1)) right=$(($2 - 1))
  ((down > 9 - down)) && down=$((9 - down))
  ((right > 9 - right)) && right=$((9 - right))
  echo $((down + right))
}

# The names go by on the test's clock ten times as fast; from the target on, while the person
# is asked, it runs at a quarter of the pace, so that each field of the computer's walk shows
# for 240 ms however busy the machine; the times below are the game's, a quarter of the test's.
e2e_start_on_clock "2026-12-22 14:30:11" 10 "$1" --computer=1
e2e_clock_run
e2e_wait_row 23 "Karomatik"
e2e_keys Enter
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_type "Anna"
e2e_keys Enter
# Player 2's name is typed by the computer.
e2e_wait_row 10 "Spieler 2, bitte geben Sie Ihren Namen ein !"
e2e_wait_row 5 "Bitte geben Sie die Anzahl der Quadrate an"
e2e_clock_run 0.25
game_ms_since() { echo $((($(date +%s%N) - $1) / 4000000)); }
e2e_keys Right Right Enter
e2e_wait_row 2 "Zu erreichender Score :   3"
e2e_assert_contains "$(e2e_capture)" "Computer" "the computer's name on the game screen"

claim 5 5
start=$(date +%s%N)
await_turn_of 2
# Keys of the person during the computer's turn are dropped, never kept for his own turn.
e2e_keys Right Right Enter
# Every field the cursor was seen on during its turn.
declare -A seen=()
until turn_indicator_is 1; do
  (($(game_ms_since "$start") < 2000)) || e2e_fail "the computer did not claim within 2 s"
  while read -r field; do seen["$field"]=1; done < <(cursor_fields_now)
done
elapsed_ms=$(game_ms_since "$start")
# Its claim is the red field. The walk there passes a field after each step, each shown for
# 60 ms of the game; on a walk of three steps or more the cursor must have been seen on one.
for row in 1 2 3 4 5 6 7 8 9; do
  for col in 1 2 3 4 5 6 7 8 9; do
    case "$(field_colour "$row" "$col")" in
      124 | 203 | 196) claimed="$row $col" ;;
    esac
  done
done
# shellcheck disable=SC2086
if (($(steps_to $claimed) >= 3)); then
  passed=0
  # shellcheck disable=SC2086
  for field in $(walk_fields $claimed); do
    [[ -n "${seen[${field/,/ }]:-}" ]] && passed=$((passed + 1))
  done
  ((passed >= 1)) || e2e_fail "the cursor was not seen on its way to $claimed"
fi
((elapsed_ms >= 450)) || e2e_fail "the computer claimed after only $elapsed_ms ms"
# An extra it was given may have taken more than the field it claimed.
(($(red_fields) >= 1)) || e2e_fail "no field of the computer on the board"

# The person's second claim; then Esc during the computer's move abandons the game. Esc on
# its extra question is ignored and in selection mode only leaves that, as for a person.
# His cursor starts on the field the computer claimed, so that he sees where it played; from
# there he claims the next empty field of its row.
await_turn 1
# shellcheck disable=SC2086
e2e_wait_for "the person's cursor on the computer's field $claimed" cursor_on $claimed
read -r claimed_row claimed_col <<<"$claimed"
for ((ahead = 1; ahead < 9; ahead++)); do
  [[ "$(field_colour "$claimed_row" $(((claimed_col - 1 + ahead) % 9 + 1)))" == 19 ]] && break
done
for ((i = 0; i < ahead; i++)); do e2e_keys Right; done
e2e_keys Enter
for _ in 1 2 3 4 5; do
  await_turn_of 2
  e2e_wait_for "the extra question to go" extra_question_gone
  e2e_keys Escape
  sleep 0.2
  e2e_row_contains 5 "Spieler 1, bitte geben Sie Ihren Namen ein !" && break
done
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "exit status"
e2e_assert_terminal_restored

# The demo: the title leaves by itself after about 3 s, both names are typed, and Esc during
# the names ends the program.
e2e_start_on_clock "2026-12-22 14:30:11" 10 "$1" --demo=1
e2e_wait_row 23 "Karomatik"
e2e_clock_run
e2e_wait_row 7 "Computer 1"
e2e_wait_row 12 "Computer 2"
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "exit status of the demo"
e2e_assert_terminal_restored
