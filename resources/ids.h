/*
 * Declares the numbers by which the program reaches its strings, commands, dialogs, controls,
 * icons, cursors and help pages, and includes the grid library's and the platform's IDs beside
 * them. Strings and commands share one number space, because a command's status text is stored
 * under the command's own ID; dialogs, controls and help contexts are each looked up among their
 * own kind. A string ID becomes text through Resources::LoadString, which gives an empty string
 * for an ID that no module holds. Numbers are therefore keys into tables kept elsewhere: changing
 * one here without its table row loses the text.
 */
#pragma once
// Numeric IDs of the program's resources: strings, commands, dialogs, menus, bitmaps, icons,
// cursors and help contexts. Values are those the resource modules and help files are keyed by.
#include "platform/WinTypes.h"

// The framework's edit commands are shared with the grid library.
#include "velgrid/ids.h"
// And those of the framework services (IDS_FILE_NOT_REGULAR).
#include "platform/PlatformIds.h"

// ---- Strings (resources/strings/en.tsv) ----

// Tool-operation errors (9000-9004, 9020) and request names
inline constexpr UINT IDS_TOOLERR_TOOL_OPERATION   = 9000;
// The errors are not one run. After 9004 the numbers go on with the request names, and the last
// error text, IDS_TOOLERR_UNDEFINED, stands behind those at 9020. An error index added to 9000
// works for 0 to 4 only: 9000 + 5 is already IDS_REQ_TOOL_MODE.
inline constexpr UINT IDS_TOOLERR_ALREADY_ACTIVE   = 9001;
inline constexpr UINT IDS_TOOLERR_AXIS_RUNNING     = 9002;
inline constexpr UINT IDS_TOOLERR_SYSTEM           = 9003;
inline constexpr UINT IDS_TOOLERR_WRITING_FROM     = 9004;
// Request names take 9005 to 9019 but leave out 9009, so a request's position cannot simply be
// added to 9005. The fifth name, IDS_REQ_SERVO_ON, is 9010, where 9005 + 4 would give 9009, a
// number with no name here.
inline constexpr UINT IDS_REQ_TOOL_MODE            = 9005;
inline constexpr UINT IDS_REQ_CANCEL_TOOL_MODE     = 9006;
inline constexpr UINT IDS_REQ_WRITE_FROM           = 9007;
inline constexpr UINT IDS_REQ_EMERGENCY_STOP       = 9008;
inline constexpr UINT IDS_REQ_SERVO_ON             = 9010;
inline constexpr UINT IDS_REQ_SERVO_OFF            = 9011;
inline constexpr UINT IDS_REQ_POSITIONING          = 9012;
inline constexpr UINT IDS_REQ_JOG                  = 9013;
inline constexpr UINT IDS_REQ_HOME_RETURN          = 9014;
inline constexpr UINT IDS_REQ_DECEL_STOP           = 9015;
inline constexpr UINT IDS_REQ_ALARM_CANCEL         = 9016;
inline constexpr UINT IDS_REQ_ALARM_HISTORY_UPDATE = 9017;
inline constexpr UINT IDS_REQ_ALARM_HISTORY_CLEAR  = 9018;
inline constexpr UINT IDS_REQ_WRITE_ZERO_OFFSET    = 9019;
inline constexpr UINT IDS_TOOLERR_UNDEFINED        = 9020;

// Axis numbers and speed unit
inline constexpr UINT IDS_AXIS_N     = 10001;
inline constexpr UINT IDS_PER_SECOND = 10002;

// Positioning view: column titles and sheet names
inline constexpr UINT IDS_COL_CONTROL_METHOD  = 20000;
// For axis n from 1 to 8 the movement title is 20001 + 2(n - 1) and the auxiliary point title is
// one more. Axis 3 gives 20005 and 20006, axis 8 gives 20015 and 20016. The two kinds have to stay
// interleaved for this sum to hold, and it ends at axis 8: 20017 to 20023 have no names here.
inline constexpr UINT IDS_COL_MOVEMENT_AXIS1  = 20001;
inline constexpr UINT IDS_COL_AUX_POINT_AXIS1 = 20002;
inline constexpr UINT IDS_COL_MOVEMENT_AXIS2  = 20003;
inline constexpr UINT IDS_COL_AUX_POINT_AXIS2 = 20004;
inline constexpr UINT IDS_COL_MOVEMENT_AXIS3  = 20005;
inline constexpr UINT IDS_COL_AUX_POINT_AXIS3 = 20006;
inline constexpr UINT IDS_COL_MOVEMENT_AXIS4  = 20007;
inline constexpr UINT IDS_COL_AUX_POINT_AXIS4 = 20008;
inline constexpr UINT IDS_COL_MOVEMENT_AXIS5  = 20009;
inline constexpr UINT IDS_COL_AUX_POINT_AXIS5 = 20010;
inline constexpr UINT IDS_COL_MOVEMENT_AXIS6  = 20011;
inline constexpr UINT IDS_COL_AUX_POINT_AXIS6 = 20012;
inline constexpr UINT IDS_COL_MOVEMENT_AXIS7  = 20013;
inline constexpr UINT IDS_COL_AUX_POINT_AXIS7 = 20014;
inline constexpr UINT IDS_COL_MOVEMENT_AXIS8  = 20015;
inline constexpr UINT IDS_COL_AUX_POINT_AXIS8 = 20016;
// The column titles are spread over two blocks. The acceleration and deceleration times and the
// interpolation column are here, but the pattern, axis speed, dwell time, auxiliary output and
// comment titles lie between 30006 and 30014, the jump number is 30145 and the interpolation speed
// 30150. A list of columns has to name each ID; counting up from IDS_COL_CONTROL_METHOD does not
// reach them.
inline constexpr UINT IDS_COL_ACCEL_TIME      = 20024;
inline constexpr UINT IDS_COL_DECEL_TIME      = 20025;
inline constexpr UINT IDS_SHEET_AXIS_SUFFIX   = 20028;
inline constexpr UINT IDS_COL_INTERPOLATION   = 20029;
inline constexpr UINT IDS_COL_ACCEL_PATTERN   = 20030;
inline constexpr UINT IDS_TABLE_NO_CORNER     = 20031;

// Positioning view: interpolation operation choices (two-axis groups, then larger groups)
inline constexpr UINT IDS_INTERP2_LINEAR_COMPOSITE    = 20040;
// The two-axis choices are five numbers in a row, 20040 to 20044. Those for larger groups start
// ten higher, and the first two mean the same in both lists, as 20041 and 20051 do. Adding 10 does
// not work throughout: 20044 is the circular pass choice, while 20054 is
// IDS_INTERP3_SPIRAL_CENTER_CW_Y and the pass choices begin at 20060.
inline constexpr UINT IDS_INTERP2_LINEAR_LONG_AXIS    = 20041;
inline constexpr UINT IDS_INTERP2_CIRCULAR_CENTER_CW  = 20042;
inline constexpr UINT IDS_INTERP2_CIRCULAR_CENTER_CCW = 20043;
inline constexpr UINT IDS_INTERP2_CIRCULAR_PASS       = 20044;
inline constexpr UINT IDS_INTERP3_LINEAR_COMPOSITE    = 20050;
inline constexpr UINT IDS_INTERP3_LINEAR_LONG_AXIS    = 20051;
// The six centre spirals are ordered by axis, then by direction. With k = 0, 1, 2 for X, Y, Z, the
// CW text is 20052 + 2k and the CCW text is one more, so Z has 20056 and 20057.
inline constexpr UINT IDS_INTERP3_SPIRAL_CENTER_CW_X  = 20052;
inline constexpr UINT IDS_INTERP3_SPIRAL_CENTER_CCW_X = 20053;
inline constexpr UINT IDS_INTERP3_SPIRAL_CENTER_CW_Y  = 20054;
inline constexpr UINT IDS_INTERP3_SPIRAL_CENTER_CCW_Y = 20055;
inline constexpr UINT IDS_INTERP3_SPIRAL_CENTER_CW_Z  = 20056;
inline constexpr UINT IDS_INTERP3_SPIRAL_CENTER_CCW_Z = 20057;
// The pass spirals have one number per axis in the same X, Y, Z order, so 20060 + 2 is Z. Since
// 20058 and 20059 have no names, the eleven choices for larger groups form two runs, of eight and
// of three, and a choice's position is not its distance from 20050.
inline constexpr UINT IDS_INTERP3_SPIRAL_PASS_X       = 20060;
inline constexpr UINT IDS_INTERP3_SPIRAL_PASS_Y       = 20061;
inline constexpr UINT IDS_INTERP3_SPIRAL_PASS_Z       = 20062;

// Positioning view: accel./decel. pattern choices
inline constexpr UINT IDS_PATTERN_LINEAR   = 20100;
// Linear comes first and S-shaped second, as in the parameter choices 21120 and 21121. Those are
// strings of their own, so a new wording or translation of this pair leaves the other pair as it
// was.
inline constexpr UINT IDS_PATTERN_S_SHAPED = 20101;

// Change axis
inline constexpr UINT IDS_CHANGE_AXIS_CONFIRM = 20500;
inline constexpr UINT IDS_CHANGE_AXIS_FAILED  = 20501;

// Axis and group setup dialogs
inline constexpr UINT IDS_CHOOSE_USED_AXIS  = 20510;
inline constexpr UINT IDS_CHOOSE_INIT_AXIS  = 20511;
inline constexpr UINT IDS_GROUP_FULL        = 20512;
inline constexpr UINT IDS_INIT_AXIS_CAPTION = 20513;
inline constexpr UINT IDS_INIT_AXIS_PROMPT  = 20514;

// Parameter-status bar panes
inline constexpr UINT IDS_PANE_DESTINATION   = 20521;
inline constexpr UINT IDS_PANE_POSITION_UNIT = 20522;
inline constexpr UINT IDS_PANE_SPEED_UNIT    = 20523;

// Positioning view: guidance by column
inline constexpr UINT IDS_GUIDE_CONTROL_METHOD = 20600;
inline constexpr UINT IDS_GUIDE_JUMP_TABLE     = 20601;
inline constexpr UINT IDS_GUIDE_INTERP_2AXIS   = 20602;
inline constexpr UINT IDS_GUIDE_ABS_INC        = 20603;
inline constexpr UINT IDS_GUIDE_MOVEMENT       = 20604;
// The guidance numbers skip 20605: movement is 20604 and the auxiliary point 20606. Interpolation
// guidance is also in two places, 20602 for two axes and 20614 for three, with eleven other
// numbers between them. Both facts rule out deriving a guidance ID from a column's position.
inline constexpr UINT IDS_GUIDE_AUX_POINT      = 20606;
inline constexpr UINT IDS_GUIDE_ACCEL_PATTERN  = 20607;
inline constexpr UINT IDS_GUIDE_ACCEL_TIME     = 20608;
inline constexpr UINT IDS_GUIDE_DECEL_TIME     = 20609;
inline constexpr UINT IDS_GUIDE_SPEED          = 20610;
inline constexpr UINT IDS_GUIDE_DWELL          = 20611;
inline constexpr UINT IDS_GUIDE_AUX_CODE       = 20612;
inline constexpr UINT IDS_GUIDE_COMMENT        = 20613;
inline constexpr UINT IDS_GUIDE_INTERP_3AXIS   = 20614;

// Data monitor; 20718 marks a value that is not available
inline constexpr UINT IDS_MON_AXIS_GROUP        = 20700;
// The monitor texts leave gaps at 20702, 20703, 20706 and 20707. A row number added to 20700
// therefore misses: the third constant, IDS_MON_TORQUE, is 20704 and not 20702.
inline constexpr UINT IDS_MON_AMP_CURRENT       = 20701;
inline constexpr UINT IDS_MON_TORQUE            = 20704;
inline constexpr UINT IDS_MON_ACTUAL_SPEED      = 20705;
inline constexpr UINT IDS_MON_ACTIVE_TABLE      = 20708;
inline constexpr UINT IDS_MON_AUX_CODE          = 20709;
inline constexpr UINT IDS_MON_STATE             = 20710;
inline constexpr UINT IDS_MON_ERROR_CODE        = 20711;
inline constexpr UINT IDS_MON_WARNING_CODE      = 20712;
// Error, warning, active and inactive follow one another from 20713 to 20716, with the not
// connected text next at 20717. The status display has separate strings for the last three of
// these, 23019, 23020 and 23016, so the two windows agree in wording only if both sets are kept
// alike.
inline constexpr UINT IDS_MON_STATE_ERROR       = 20713;
inline constexpr UINT IDS_MON_STATE_WARNING     = 20714;
inline constexpr UINT IDS_MON_STATE_ACTIVE      = 20715;
inline constexpr UINT IDS_MON_STATE_INACTIVE    = 20716;
inline constexpr UINT IDS_MON_NOT_CONNECTED     = 20717;
inline constexpr UINT IDS_NOT_AVAILABLE_DASHES  = 20718;
inline constexpr UINT IDS_MON_ALARM_CODE_FORMAT = 20721;
inline constexpr UINT IDS_MON_CURRENT_VALUE     = 20722;
// The monitor windows' caption and buttons (the status display shares Help and Close)
inline constexpr UINT IDS_MON_CAPTION           = 20723;
// The operation panels have clear captions of their own, 23063 and 23064. Editing this pair
// changes the monitor's wording and not theirs.
inline constexpr UINT IDS_MON_ERROR_CLEAR       = 20724;
inline constexpr UINT IDS_MON_WARNING_CLEAR     = 20725;
inline constexpr UINT IDS_MON_HELP              = 20726;
inline constexpr UINT IDS_MON_CLOSE             = 20727;

// Parameter names
inline constexpr UINT IDS_PARAM_UNIT_SETTING            = 21001;
// Parameter names lie between 21001 and 21099 with many numbers left out, and the choices start at
// 21101. Neither a row index nor a parameter count leads to the right ID: the third name is 21003
// and the fourth already 21007.
inline constexpr UINT IDS_PARAM_PULSES_PER_ROTATION     = 21002;
inline constexpr UINT IDS_PARAM_MOVEMENT_PER_ROTATION   = 21003;
inline constexpr UINT IDS_PARAM_CW_CCW                  = 21007;
inline constexpr UINT IDS_PARAM_LIMIT_SWITCH            = 21008;
inline constexpr UINT IDS_PARAM_LIMIT_SWITCH_CONNECTION = 21009;
inline constexpr UINT IDS_PARAM_SOFT_LIMIT_POSITIONING  = 21011;
inline constexpr UINT IDS_PARAM_SOFT_LIMIT_HOME         = 21012;
inline constexpr UINT IDS_PARAM_SOFT_LIMIT_JOG          = 21013;
inline constexpr UINT IDS_PARAM_SOFT_LIMIT_UPPER        = 21014;
inline constexpr UINT IDS_PARAM_SOFT_LIMIT_LOWER        = 21015;
inline constexpr UINT IDS_PARAM_AUX_OUTPUT_MODE         = 21022;
inline constexpr UINT IDS_PARAM_AUX_OUTPUT_ON_TIME      = 21023;
inline constexpr UINT IDS_PARAM_COMPLETION_WIDTH        = 21040;
inline constexpr UINT IDS_PARAM_TORQUE_JUDGMENT         = 21051;
inline constexpr UINT IDS_PARAM_TORQUE_JUDGMENT_VALUE   = 21052;
inline constexpr UINT IDS_PARAM_SPEED_JUDGMENT          = 21053;
inline constexpr UINT IDS_PARAM_SPEED_JUDGMENT_VALUE    = 21054;
inline constexpr UINT IDS_PARAM_HOME_SETTING_CODE       = 21061;
inline constexpr UINT IDS_PARAM_HOME_DIRECTION          = 21062;
// Homing and JOG list acceleration time, deceleration time and target speed in the same order, at
// 21069 to 21071 and at 21081 to 21083, which is 12 apart. The next number in each run differs in
// kind: 21072 is the homing creep speed, 21084 the JOG acceleration pattern. The distance of 12 is
// thus good for three parameters and wrong for the fourth.
inline constexpr UINT IDS_PARAM_HOME_ACCEL_TIME         = 21069;
inline constexpr UINT IDS_PARAM_HOME_DECEL_TIME         = 21070;
inline constexpr UINT IDS_PARAM_HOME_TARGET_SPEED       = 21071;
inline constexpr UINT IDS_PARAM_HOME_CREEP_SPEED        = 21072;
inline constexpr UINT IDS_PARAM_JOG_ACCEL_TIME          = 21081;
inline constexpr UINT IDS_PARAM_JOG_DECEL_TIME          = 21082;
inline constexpr UINT IDS_PARAM_JOG_TARGET_SPEED        = 21083;
inline constexpr UINT IDS_PARAM_JOG_ACCEL_PATTERN       = 21084;
inline constexpr UINT IDS_PARAM_EMERGENCY_STOP_DECEL    = 21093;
inline constexpr UINT IDS_PARAM_LIMIT_STOP_DECEL        = 21094;
inline constexpr UINT IDS_PARAM_ERROR_STOP_DECEL        = 21095;
inline constexpr UINT IDS_PARAM_PULSER_SETTING_CODE     = 21097;
inline constexpr UINT IDS_PARAM_PULSER_NUMERATOR        = 21098;
inline constexpr UINT IDS_PARAM_PULSER_DENOMINATOR      = 21099;

// Parameter choices and unit settings
inline constexpr UINT IDS_CHOICE_NOT_AVAILABLE         = 21101;
// The negative text comes first, 21101 before 21102, so a flag of 0 or 1 added to 21101 picks the
// matching one. IDS_CHOICE_NOT_USED at 21103 is a third text and not the start of another such
// pair.
inline constexpr UINT IDS_CHOICE_AVAILABLE             = 21102;
inline constexpr UINT IDS_CHOICE_NOT_USED              = 21103;
inline constexpr UINT IDS_CHOICE_WITH_MODE             = 21105;
inline constexpr UINT IDS_CHOICE_CW_PLUS               = 21106;
inline constexpr UINT IDS_CHOICE_CCW_PLUS              = 21107;
inline constexpr UINT IDS_CHOICE_AVAILABLE_ERROR       = 21109;
inline constexpr UINT IDS_CHOICE_AVAILABLE_WARNING     = 21110;
inline constexpr UINT IDS_CHOICE_HOME_SEARCH           = 21111;
inline constexpr UINT IDS_CHOICE_LIMIT_METHOD          = 21112;
// Minus stands before plus here, at 21114 and 21115. The status display's limit texts have plus
// first, 23010 and then 23011, and so do the panels' signs, 42004 and then 42005. An offset that
// is right for one of these pairs picks the opposite direction in the others.
inline constexpr UINT IDS_CHOICE_LIMIT_MINUS_DIRECTION = 21114;
inline constexpr UINT IDS_CHOICE_LIMIT_PLUS_DIRECTION  = 21115;
// The seven unit choices lie in two runs, 21116 to 21119 and 21129 to 21131, while the unit names
// are a single run from 21151 to 21157 in the same order. The step from choice to name therefore
// changes: 21117 + 35 gives 21152, IDS_UNIT_NAME_UM_TENTH, but 21130 + 26 gives 21156,
// IDS_UNIT_NAME_INCH_10K. A single offset used for all seven would name the wrong unit.
inline constexpr UINT IDS_CHOICE_UNIT_PULSE            = 21116;
inline constexpr UINT IDS_CHOICE_UNIT_UM_TENTH         = 21117;
inline constexpr UINT IDS_CHOICE_UNIT_INCH_100K        = 21118;
inline constexpr UINT IDS_CHOICE_UNIT_DEGREE_TENTH     = 21119;
inline constexpr UINT IDS_CHOICE_LINEAR_ACCEL          = 21120;
inline constexpr UINT IDS_CHOICE_S_SHAPED_ACCEL        = 21121;
inline constexpr UINT IDS_CHOICE_PULSER_INPUT_1        = 21126;
inline constexpr UINT IDS_CHOICE_PULSER_INPUT_2        = 21127;
inline constexpr UINT IDS_CHOICE_PULSER_INPUT_3        = 21128;
inline constexpr UINT IDS_CHOICE_UNIT_UM               = 21129;
inline constexpr UINT IDS_CHOICE_UNIT_INCH_10K         = 21130;
inline constexpr UINT IDS_CHOICE_UNIT_DEGREE           = 21131;
inline constexpr UINT IDS_CHOICE_STANDARD              = 21132;
inline constexpr UINT IDS_CHOICE_REVERSE_CONNECTION    = 21133;

// Unit names
inline constexpr UINT IDS_UNIT_NAME_PULSE        = 21151;
inline constexpr UINT IDS_UNIT_NAME_UM_TENTH     = 21152;
inline constexpr UINT IDS_UNIT_NAME_INCH_100K    = 21153;
inline constexpr UINT IDS_UNIT_NAME_DEGREE_TENTH = 21154;
inline constexpr UINT IDS_UNIT_NAME_UM           = 21155;
inline constexpr UINT IDS_UNIT_NAME_INCH_10K     = 21156;
inline constexpr UINT IDS_UNIT_NAME_DEGREE       = 21157;

// Parameter guidance
inline constexpr UINT IDS_SETTING_RANGE = 21281;
inline constexpr UINT IDS_CHOOSE_FROM   = 21283;

// Download, upload and their progress
inline constexpr UINT IDS_DOWNLOAD_TOO_FEW_AXES     = 21301;
inline constexpr UINT IDS_DOWNLOAD_DONE             = 21302;
inline constexpr UINT IDS_DOWNLOAD_UNIT_CANNOT_OPEN = 21303;
inline constexpr UINT IDS_DOWNLOAD_CONFIRM_TIMEOUT  = 21304;
inline constexpr UINT IDS_DOWNLOAD_CONFIRM_FAILED   = 21305;
inline constexpr UINT IDS_PROGRESS_DOWNLOAD_TITLE   = 21311;
inline constexpr UINT IDS_PROGRESS_DOWNLOAD_TEXT    = 21312;
inline constexpr UINT IDS_UPLOAD_CONFIRM            = 21321;
inline constexpr UINT IDS_UPLOAD_DONE               = 21322;
inline constexpr UINT IDS_UPLOAD_BAD_AXIS_INFO      = 21323;
inline constexpr UINT IDS_UPLOAD_NO_MEMORY          = 21324;
inline constexpr UINT IDS_UPLOAD_ABORTED            = 21325;
inline constexpr UINT IDS_UPLOAD_KEEP_COMMENTS      = 21326;
inline constexpr UINT IDS_PROGRESS_UPLOAD_TITLE     = 21331;
inline constexpr UINT IDS_PROGRESS_UPLOAD_TEXT      = 21332;
// Download and upload each have a title followed by its text, 21311 with 21312 and 21331 with
// 21332. Verification has the title alone: 21342 has no name here, so title + 1 finds no text for
// it.
inline constexpr UINT IDS_PROGRESS_VERIFY_TITLE     = 21341;

// Servo ON/OFF
inline constexpr UINT IDS_SERVO_ON           = 21351;
inline constexpr UINT IDS_SERVO_OFF          = 21352;
inline constexpr UINT IDS_SERVO_CHANGE_ERROR = 21353;
inline constexpr UINT IDS_SERVO_CAPTION      = 21361;
inline constexpr UINT IDS_SERVO_CHANGE       = 21362;

// Tool operation console
inline constexpr UINT IDS_TOOL_CAPTION            = 21391;
// Captions run servo, homing, positioning, JOG, teaching from 21392, but the console's button IDs
// run JOG, homing, positioning, teaching, servo from 1601. Homing and positioning fall on the same
// offsets by position; the others do not: 21392 + 0 is the servo caption while 1601 + 0 is the JOG
// button. Pair captions and buttons by name.
inline constexpr UINT IDS_TOOL_SERVO_BUTTON       = 21392;
inline constexpr UINT IDS_TOOL_HOMING_BUTTON      = 21393;
inline constexpr UINT IDS_TOOL_POSITIONING_BUTTON = 21394;
inline constexpr UINT IDS_TOOL_JOG_BUTTON         = 21395;
inline constexpr UINT IDS_TOOL_TEACHING_BUTTON    = 21396;
inline constexpr UINT IDS_TOOL_EXIT_BUTTON        = 21397;
inline constexpr UINT IDS_TOOL_START_CONFIRM   = 21401;
inline constexpr UINT IDS_TOOL_QUIT_CONFIRM    = 21402;
inline constexpr UINT IDS_TOOL_RESTART_CONFIRM = 21403;
inline constexpr UINT IDS_TOOL_CANCEL_FAILED   = 21404;
inline constexpr UINT IDS_TOOL_CANNOT_START    = 21405;
inline constexpr UINT IDS_TOOL_AXIS_BUSY       = 21406;

// Value input
inline constexpr UINT IDS_INPUT_EMPTY              = 21411;
inline constexpr UINT IDS_INPUT_INVALID            = 21412;
// Prompts and titles match at a distance of 14 for the zero offset (21413, 21427), the JOG speed
// (21414, 21428) and the start table (21415, 21429). The rule stops there. One table number prompt
// faces two titles, 21429 for starting and 21430 for teaching, which shifts the speed rate: its
// prompt is 21418 and its title 21431, only 13 apart.
inline constexpr UINT IDS_INPUT_PROMPT_ZERO_OFFSET = 21413;
inline constexpr UINT IDS_INPUT_PROMPT_JOG_SPEED   = 21414;
inline constexpr UINT IDS_INPUT_PROMPT_TABLE_NO    = 21415;
inline constexpr UINT IDS_INPUT_OUT_OF_RANGE       = 21416;
inline constexpr UINT IDS_ZERO_OFFSET_UNIT_UNKNOWN = 21417;
inline constexpr UINT IDS_INPUT_PROMPT_SPEED_RATE  = 21418;
inline constexpr UINT IDS_INPUT_TITLE_GENERAL      = 21426;
inline constexpr UINT IDS_INPUT_TITLE_ZERO_OFFSET  = 21427;
inline constexpr UINT IDS_INPUT_TITLE_JOG_SPEED    = 21428;
inline constexpr UINT IDS_INPUT_TITLE_START_TABLE  = 21429;
inline constexpr UINT IDS_INPUT_TITLE_TEACH_TABLE  = 21430;
inline constexpr UINT IDS_INPUT_TITLE_SPEED_RATE   = 21431;
// The range text lies outside the input block, just before the panel texts that start at 42001.
// IDS_SETTING_RANGE (21281) and IDS_RANGE_FORMAT (30290) are further range strings with numbers of
// their own, so an edit to one does not carry over to the rest.
inline constexpr UINT IDS_INPUT_RANGE              = 42000;

// Write to FROM
inline constexpr UINT IDS_FROM_CONFIRM     = 21451;
inline constexpr UINT IDS_FROM_ERROR       = 21452;
inline constexpr UINT IDS_FROM_IN_PROGRESS = 21453;
inline constexpr UINT IDS_FROM_FAILED      = 21454;
inline constexpr UINT IDS_FROM_DONE        = 21455;

// Status display
inline constexpr UINT IDS_STAT_AXIS_GROUP        = 23000;
inline constexpr UINT IDS_STAT_CONNECTION_STATUS = 23001;
inline constexpr UINT IDS_STAT_STATUS_DISPLAY    = 23003;
inline constexpr UINT IDS_STAT_SERVO_FREE        = 23004;
inline constexpr UINT IDS_STAT_STATUS            = 23005;
inline constexpr UINT IDS_STAT_EXTERNAL_INPUTS   = 23007;
inline constexpr UINT IDS_STAT_HOME_PROXIMITY    = 23009;
inline constexpr UINT IDS_STAT_LIMIT_PLUS        = 23010;
inline constexpr UINT IDS_STAT_LIMIT_MINUS       = 23011;
inline constexpr UINT IDS_STAT_FROM_COUNT        = 23014;
// In the pairs from here to 23020 the positive text leads: connected before not connected, lock
// before free, active before inactive. A flag has to be turned round to index them, base + (flag ?
// 0 : 1), which is the reverse of the parameter choices at 21101 and 21102.
inline constexpr UINT IDS_STAT_CONNECTED         = 23015;
inline constexpr UINT IDS_STAT_NOT_CONNECTED     = 23016;
inline constexpr UINT IDS_STAT_LOCK              = 23017;
inline constexpr UINT IDS_STAT_FREE              = 23018;
inline constexpr UINT IDS_STAT_ACTIVE            = 23019;
inline constexpr UINT IDS_STAT_INACTIVE          = 23020;
inline constexpr UINT IDS_STAT_PROXIMITY         = 23023;
inline constexpr UINT IDS_STAT_VERSION           = 23025;
inline constexpr UINT IDS_STAT_OFF               = 23026;
inline constexpr UINT IDS_STAT_BRAND_NAME        = 23027;
inline constexpr UINT IDS_STAT_AMP_MODEL         = 23028;
inline constexpr UINT IDS_STAT_MOTOR_MODEL       = 23029;
inline constexpr UINT IDS_STAT_COMPLETION_WIDTH  = 23030;
inline constexpr UINT IDS_STAT_WITHIN_RANGE      = 23031;
inline constexpr UINT IDS_STAT_OUT_OF_RANGE      = 23032;
// The caption and the model label continue the status texts behind the unit models, which hold
// 23033 to 23042. IDS_STAT_OUT_OF_RANGE is 23032, so no number is left between it and the first
// model. After 23044 the numbers up to 23049 have no names here, and 23050 is the first panel
// text.
inline constexpr UINT IDS_STAT_CAPTION           = 23043;
inline constexpr UINT IDS_STAT_MODEL             = 23044;

// Unit models
inline constexpr UINT IDS_MODEL_ORB_N2         = 23033;
// The first six models are two runs of three with the endings N2, N4 and N8, ORB from 23033 and
// LYR three higher: 23034 + 3 is 23037, IDS_MODEL_LYR_N4. The four INTERP models behind them
// follow another order, TR2, TR4, LD2, LD4, and exist for ORB only, so the step of 3 must not be
// applied to them.
inline constexpr UINT IDS_MODEL_ORB_N4         = 23034;
inline constexpr UINT IDS_MODEL_ORB_N8         = 23035;
inline constexpr UINT IDS_MODEL_LYR_N2         = 23036;
inline constexpr UINT IDS_MODEL_LYR_N4         = 23037;
inline constexpr UINT IDS_MODEL_LYR_N8         = 23038;
inline constexpr UINT IDS_MODEL_ORB_INTERP_TR2 = 23039;
inline constexpr UINT IDS_MODEL_ORB_INTERP_TR4 = 23040;
inline constexpr UINT IDS_MODEL_ORB_INTERP_LD2 = 23041;
inline constexpr UINT IDS_MODEL_ORB_INTERP_LD4 = 23042;

// Operation panels
inline constexpr UINT IDS_PANEL_FONT_FACE        = 23050;
// Panel texts are not all in this block. Five more are at 42001 to 42005 and the positioning
// caption is at 42102. The four panel captions show the spread: teaching is 23077, homing 42002,
// JOG 42003 and positioning 42102. Within this block 23051, 23053 and 23065 to 23068 have no
// names.
inline constexpr UINT IDS_PANEL_ZERO_OFFSET      = 23052;
inline constexpr UINT IDS_PANEL_UNIT             = 23054;
inline constexpr UINT IDS_PANEL_JOG_SPEED        = 23055;
inline constexpr UINT IDS_PANEL_JOG              = 23056;
inline constexpr UINT IDS_PANEL_TABLE_NO         = 23057;
inline constexpr UINT IDS_PANEL_STATE            = 23058;
inline constexpr UINT IDS_PANEL_ERROR_CODE       = 23059;
inline constexpr UINT IDS_PANEL_WARNING_CODE     = 23060;
inline constexpr UINT IDS_PANEL_CHANGE           = 23061;
inline constexpr UINT IDS_PANEL_TEACHING         = 23062;
inline constexpr UINT IDS_PANEL_ERROR_CLEAR      = 23063;
inline constexpr UINT IDS_PANEL_WARNING_CLEAR    = 23064;
inline constexpr UINT IDS_PANEL_START_TABLE      = 23069;
inline constexpr UINT IDS_PANEL_OPERATE          = 23070;
inline constexpr UINT IDS_PANEL_HOME_MODE        = 23071;
inline constexpr UINT IDS_PANEL_START            = 23072;
inline constexpr UINT IDS_PANEL_STOP             = 23073;
inline constexpr UINT IDS_PANEL_HOME_SEARCH      = 23074;
inline constexpr UINT IDS_PANEL_LIMIT_METHOD     = 23075;
inline constexpr UINT IDS_PANEL_ACTIVE_TABLE     = 23076;
inline constexpr UINT IDS_PANEL_TEACHING_CAPTION = 23077;
inline constexpr UINT IDS_PANEL_SPEED_RATE       = 42001;
inline constexpr UINT IDS_PANEL_HOMING_CAPTION   = 42002;
inline constexpr UINT IDS_PANEL_JOG_CAPTION      = 42003;
inline constexpr UINT IDS_PANEL_PLUS             = 42004;
inline constexpr UINT IDS_PANEL_MINUS            = 42005;

// Operation panels and monitors: messages and refusal heads
inline constexpr UINT IDS_PANEL_AXIS_RUNNING = 23101;
// Three strings have a not connected name: this one, the monitor's 20717 and the status display's
// 23016. They are independent entries, so a change in terms has to be made in all three.
inline constexpr UINT IDS_AXIS_NOT_CONNECTED = 23102;
inline constexpr UINT IDS_ZERO_OFFSET_ERROR  = 23103;
inline constexpr UINT IDS_HOME_RETURN_ERROR  = 23107;
inline constexpr UINT IDS_DECEL_STOP_ERROR   = 23108;
inline constexpr UINT IDS_MONITOR_STOPPED    = 23109;
inline constexpr UINT IDS_JOG_ERROR          = 23111;
inline constexpr UINT IDS_POSITIONING_ERROR  = 23112;
inline constexpr UINT IDS_INTERP_REDIRECTED  = 23113;
inline constexpr UINT IDS_TOOL_MODE_RELEASED = 23114;

// Data monitor recording and its plot
inline constexpr UINT IDS_TRACE_RECORD       = 23300;
// Record, stop, save and load have the same order here as their buttons, IDC_TRACE_RECORD to
// IDC_TRACE_LOAD at 1590 to 1593. Caption and control are 21710 apart: 1592 + 21710 is 23302, the
// save text. The filter text that follows has no such partner, because 1594 has no name here.
inline constexpr UINT IDS_TRACE_STOP         = 23301;
inline constexpr UINT IDS_TRACE_SAVE         = 23302;
inline constexpr UINT IDS_TRACE_LOAD         = 23303;
inline constexpr UINT IDS_TRACE_FILTER       = 23304;
inline constexpr UINT IDS_TRACE_TIME         = 23305;
inline constexpr UINT IDS_TRACE_POSITION     = 23306;
inline constexpr UINT IDS_TRACE_SPEED        = 23307;
inline constexpr UINT IDS_TRACE_CANNOT_WRITE = 23308;
inline constexpr UINT IDS_TRACE_CANNOT_READ  = 23309;
inline constexpr UINT IDS_TRACE_EMPTY        = 23310;

// Unit link
inline constexpr UINT IDS_LINK_SYSTEM_ERROR   = 24000;
inline constexpr UINT IDS_SLOT_NO             = 24001;
inline constexpr UINT IDS_NOT_EXIST           = 24002;
inline constexpr UINT IDS_LINK_FROM_ACK_ERROR = 24003;

// Project file
inline constexpr UINT IDS_FILE_NOTHING_TO_SAVE = 29001;
inline constexpr UINT IDS_FILE_SAVE_NO_MEMORY  = 29002;
inline constexpr UINT IDS_FILE_WRONG_TYPE      = 29003;
inline constexpr UINT IDS_FILE_DAMAGED         = 29004;
inline constexpr UINT IDS_FILE_NOT_PROJECT     = 29005;
inline constexpr UINT IDS_FILE_NEWER_FORMAT    = 29006;
inline constexpr UINT IDS_FILE_NO_DATA         = 29007;
inline constexpr UINT IDS_FILE_LOAD_NO_MEMORY  = 29008;
inline constexpr UINT IDS_FILE_NEWER_CHUNK     = 29009;

// Verification
inline constexpr UINT IDS_VERIFY_AGREE            = 29021;
inline constexpr UINT IDS_VERIFY_DISAGREE         = 29022;
inline constexpr UINT IDS_VERIFY_FILE_CANNOT_OPEN = 29023;
inline constexpr UINT IDS_VERIFY_CHOOSE_FILE      = 29025;

// CSV export
inline constexpr UINT IDS_CSV_EXTENSION         = 29050;
inline constexpr UINT IDS_CSV_NAME_EMPTY        = 29051;
inline constexpr UINT IDS_CSV_NAME_BAD_CHARS    = 29052;
inline constexpr UINT IDS_CSV_NAME_SPACES       = 29053;
inline constexpr UINT IDS_CSV_PATH_TOO_LONG     = 29054;
inline constexpr UINT IDS_CSV_FILES_PROTECTED   = 29055;
inline constexpr UINT IDS_CSV_FILES_EXIST       = 29056;
inline constexpr UINT IDS_CSV_PARAM_CANNOT_OPEN = 29057;
inline constexpr UINT IDS_CSV_SHEET_CANNOT_OPEN = 29058;
inline constexpr UINT IDS_CSV_SHEET_TITLE       = 29059;
inline constexpr UINT IDS_CSV_PARAM_TITLE       = 29060;

// CSV import: report lines, refusals and the dialog
inline constexpr UINT IDS_CSV_IMPORT_CELL_LINE      = 29070;
// The import texts fill 29070 to 29099 without a gap, and the difference texts begin at 29100. One
// more import text has no room in the block and needs a number elsewhere. Inserting it in place
// and moving the rest along would change the keys of existing strings, and a language module built
// for the old numbers would then show the wrong texts.
inline constexpr UINT IDS_CSV_IMPORT_LINE_LINE      = 29071;
inline constexpr UINT IDS_CSV_IMPORT_CANNOT_OPEN    = 29072;
inline constexpr UINT IDS_CSV_IMPORT_WRONG_CONFIG   = 29073;
inline constexpr UINT IDS_CSV_IMPORT_AXES_DIFFER    = 29074;
inline constexpr UINT IDS_CSV_IMPORT_SHEET_DIFFERS  = 29075;
inline constexpr UINT IDS_CSV_IMPORT_NOT_PARAM_FILE = 29076;
inline constexpr UINT IDS_CSV_IMPORT_REFUSED        = 29077;
inline constexpr UINT IDS_CSV_IMPORT_PARTIAL        = 29078;
inline constexpr UINT IDS_CSV_IMPORT_DONE           = 29079;
// Fifteen reasons in a row, 29080 to 29094, lie between the import's results and its dialog texts.
// The number after the last reason, 29095, is the dialog title, so the list cannot grow at its
// end.
inline constexpr UINT IDS_CSV_REASON_NO_CHOICE      = 29080;
inline constexpr UINT IDS_CSV_REASON_NO_SUCH_CHOICE = 29081;
inline constexpr UINT IDS_CSV_REASON_NOT_NUMBER     = 29082;
inline constexpr UINT IDS_CSV_REASON_TOO_MANY_DIGITS = 29083;
inline constexpr UINT IDS_CSV_REASON_CELL_COUNT     = 29084;
inline constexpr UINT IDS_CSV_REASON_UNKNOWN_COLUMN = 29085;
inline constexpr UINT IDS_CSV_REASON_COLUMN_TWICE   = 29086;
inline constexpr UINT IDS_CSV_REASON_NO_SUCH_TABLE  = 29087;
inline constexpr UINT IDS_CSV_REASON_TABLE_TWICE    = 29088;
inline constexpr UINT IDS_CSV_REASON_UNKNOWN_PARAM  = 29089;
inline constexpr UINT IDS_CSV_REASON_PARAM_TWICE    = 29090;
inline constexpr UINT IDS_CSV_REASON_READ_ONLY      = 29091;
inline constexpr UINT IDS_CSV_REASON_GROUP_UNIT     = 29092;
inline constexpr UINT IDS_CSV_REASON_OPEN_QUOTE     = 29093;
inline constexpr UINT IDS_CSV_REASON_NOT_STORED     = 29094;
inline constexpr UINT IDS_CSV_IMPORT_TITLE          = 29095;
inline constexpr UINT IDS_CSV_IMPORT_FOLDER         = 29096;
inline constexpr UINT IDS_CSV_IMPORT_NAME           = 29097;
inline constexpr UINT IDS_CSV_IMPORT_KEEP_GOOD      = 29098;
inline constexpr UINT IDS_CSV_IMPORT_NO_HEADER      = 29099;

// Differences in detail
inline constexpr UINT IDS_DIFF_AXES         = 29100;
inline constexpr UINT IDS_DIFF_PARAM        = 29101;
inline constexpr UINT IDS_DIFF_ROW_FIELD    = 29102;
inline constexpr UINT IDS_DIFF_ROW_COUNT    = 29103;
inline constexpr UINT IDS_DIFF_FILE_COMMENT = 29104;
inline constexpr UINT IDS_DIFF_CREATOR      = 29105;
inline constexpr UINT IDS_DIFF_NONE         = 29106;
inline constexpr UINT IDS_DIFF_DETAILS      = 29107;
inline constexpr UINT IDS_DIFF_TITLE        = 29108;
inline constexpr UINT IDS_DIFF_NO_AXES      = 29109;
// Numbered 29111, with 29110 left without a name. Other close captions are IDS_CLOSE_MNEMONIC
// (42382), IDS_MON_CLOSE (20727) and IDS_DRY_CLOSE (42227); each is a string of its own, so
// rewording one does not reach the windows that use another.
inline constexpr UINT IDS_CLOSE_BUTTON      = 29111;

// The project's text form (velmora-cli build)
inline constexpr UINT IDS_JSON_AT_PATH       = 29120;
// The text form's messages leave out 29127 and 29133. They are meant to be named one by one, since
// an error's position does not give its number: the eighth constant, IDS_JSON_UNKNOWN_KEY, is
// 29128 where 29120 + 7 would be 29127.
inline constexpr UINT IDS_JSON_NOT_JSON      = 29121;
inline constexpr UINT IDS_JSON_NOT_INTEGER   = 29122;
inline constexpr UINT IDS_JSON_NOT_TEXT      = 29123;
inline constexpr UINT IDS_JSON_NOT_OBJECT    = 29124;
inline constexpr UINT IDS_JSON_NOT_ARRAY     = 29125;
inline constexpr UINT IDS_JSON_OUT_OF_RANGE  = 29126;
inline constexpr UINT IDS_JSON_UNKNOWN_KEY   = 29128;
inline constexpr UINT IDS_JSON_TOO_LONG      = 29129;
inline constexpr UINT IDS_JSON_BAD_HEX       = 29130;
inline constexpr UINT IDS_JSON_NOT_STORED    = 29131;
inline constexpr UINT IDS_JSON_AXIS_TWICE    = 29132;
inline constexpr UINT IDS_JSON_GIVEN_TWICE   = 29134;

// Positioning view: column titles
inline constexpr UINT IDS_COL_PATTERN    = 30006;
inline constexpr UINT IDS_COL_AXIS_SPEED = 30010;
inline constexpr UINT IDS_COL_DWELL_TIME = 30012;
inline constexpr UINT IDS_COL_AUX_OUT    = 30013;
inline constexpr UINT IDS_COL_COMMENT    = 30014;

// Data check: no error
inline constexpr UINT IDS_NO_ERROR_FOUND = 30109;

// Positioning view: pattern and control method choices, titles
inline constexpr UINT IDS_CHOICE_CONTINUATION = 30128;
// The three pattern choices are not consecutive: continuation is 30128, pass 30129 and end 30131.
// With a base of 30128 the third choice would land on 30130, which has no name here, and a fourth
// step would land on 30132, a control method choice. Select these by name.
inline constexpr UINT IDS_CHOICE_PASS         = 30129;
inline constexpr UINT IDS_CHOICE_END          = 30131;
inline constexpr UINT IDS_CHOICE_ABSOLUTE     = 30132;
inline constexpr UINT IDS_CHOICE_INCREMENT    = 30133;
inline constexpr UINT IDS_COL_JUMP_NO         = 30145;
inline constexpr UINT IDS_COL_INTERP_SPEED    = 30150;

// Project file dialog filter
inline constexpr UINT IDS_PROJECT_FILE_FILTER = 30155;

// Data check: failures
inline constexpr UINT IDS_CHECK_FAILED   = 30222;
inline constexpr UINT IDS_CHECK_ERROR_AT = 30223;

// Configuration dialog and guidance bar
inline constexpr UINT IDS_CHOOSE_FOLDER_ELLIPSIS = 30282;
inline constexpr UINT IDS_LANGUAGE_ENGLISH       = 30284;
inline constexpr UINT IDS_LANGUAGE_JAPANESE      = 30285;
inline constexpr UINT IDS_GUIDANCE_BAR_TITLE     = 30286;

// Range text and folder chooser
inline constexpr UINT IDS_RANGE_FORMAT       = 30290;
inline constexpr UINT IDS_CHOOSE_FOLDER      = 30291;
inline constexpr UINT IDS_FOLDER_FILTER_NAME = 30292;

// Application title
inline constexpr UINT IDS_APP_TITLE = 57344;

// Texts without a number in the resources; ours, in a block no other resource uses
inline constexpr UINT IDS_LANGUAGE_FALLBACK      = 40001;
inline constexpr UINT IDS_NO_RESOURCE_FILE       = 40002;
inline constexpr UINT IDS_REPLACE_OPEN_DOCUMENT  = 40003;
inline constexpr UINT IDS_ENTER_VALUE_CORRECTLY  = 40004;
inline constexpr UINT IDS_VALUE_OUT_OF_RANGE     = 40005;
inline constexpr UINT IDS_PARAM_VALUE_UNALLOWED  = 40006;
inline constexpr UINT IDS_SPECIFY_TABLE_RANGE    = 40007;

// Menu texts (menu 128), loaded by ID so that a language module can translate them
inline constexpr UINT IDS_MENU_FILE = 40100;
// From 40100 to 40142 the numbers follow the menu bar, each menu's title before its entries: File
// at 40100, Edit 40111, View 40117, Online 40122, Debug 40129, Set Axis 40134, Option 40137, Help
// 40141. CSV import (40218) and the dry run (42200) stand outside this run. These numbers name
// texts only; the command behind an entry has its own constant, as ID_FILE_NEW (57600) for
// IDS_MENU_FILE_NEW (40101).
inline constexpr UINT IDS_MENU_FILE_NEW = 40101;
inline constexpr UINT IDS_MENU_FILE_OPEN = 40102;
inline constexpr UINT IDS_MENU_FILE_SAVE = 40103;
inline constexpr UINT IDS_MENU_FILE_SAVE_AS = 40104;
inline constexpr UINT IDS_MENU_FILE_DOWNLOAD = 40105;
inline constexpr UINT IDS_MENU_FILE_UPLOAD = 40106;
inline constexpr UINT IDS_MENU_FILE_PROPERTIES = 40107;
inline constexpr UINT IDS_MENU_FILE_EXPORT_CSV = 40108;
// The number does not fit its neighbours because 40109, the one after the CSV export, belongs to
// the empty recent-file entry. 40218 directly follows the last number of the start and
// Configuration texts, 40217, so that block cannot be continued with it: a bar or dialog text
// given 40218 would share its string with this menu entry.
inline constexpr UINT IDS_MENU_FILE_IMPORT_CSV = 40218;
inline constexpr UINT IDS_MENU_FILE_RECENT_NONE = 40109;
inline constexpr UINT IDS_MENU_FILE_EXIT = 40110;
inline constexpr UINT IDS_MENU_EDIT = 40111;
inline constexpr UINT IDS_MENU_EDIT_COPY = 40112;
inline constexpr UINT IDS_MENU_EDIT_PASTE = 40113;
inline constexpr UINT IDS_MENU_EDIT_SELECT_ALL = 40114;
inline constexpr UINT IDS_MENU_EDIT_FIND = 40115;
inline constexpr UINT IDS_MENU_EDIT_REPLACE = 40116;
inline constexpr UINT IDS_MENU_VIEW = 40117;
inline constexpr UINT IDS_MENU_VIEW_TOOLBAR = 40118;
inline constexpr UINT IDS_MENU_VIEW_STATUS_BAR = 40119;
inline constexpr UINT IDS_MENU_VIEW_PARAM_STATUS_BAR = 40120;
inline constexpr UINT IDS_MENU_VIEW_GUIDANCE_BAR = 40121;
inline constexpr UINT IDS_MENU_ONLINE = 40122;
inline constexpr UINT IDS_MENU_ONLINE_STATION = 40123;
inline constexpr UINT IDS_MENU_ONLINE_SLOT = 40124;
inline constexpr UINT IDS_MENU_ONLINE_DATA_MONITOR = 40125;
inline constexpr UINT IDS_MENU_ONLINE_STATUS_DISPLAY = 40126;
inline constexpr UINT IDS_MENU_ONLINE_TOOL_OPERATION = 40127;
inline constexpr UINT IDS_MENU_ONLINE_WRITE_FROM = 40128;
inline constexpr UINT IDS_MENU_DEBUG = 40129;
inline constexpr UINT IDS_MENU_DEBUG_CHECK = 40130;
// No command constant in this header belongs to this text itself. The two entries after it do have
// commands, ID_VERIFY_FILE for 40132 and ID_VERIFY_UNIT for 40133.
inline constexpr UINT IDS_MENU_DEBUG_VERIFY = 40131;
inline constexpr UINT IDS_MENU_DEBUG_VERIFY_FILE = 40132;
inline constexpr UINT IDS_MENU_DEBUG_VERIFY_UNIT = 40133;
inline constexpr UINT IDS_MENU_SET_AXIS = 40134;
inline constexpr UINT IDS_MENU_SET_AXIS_CHANGE_AXIS = 40135;
inline constexpr UINT IDS_MENU_SET_AXIS_PARAMETER_SETTINGS = 40136;
inline constexpr UINT IDS_MENU_OPTION = 40137;
inline constexpr UINT IDS_MENU_OPTION_COMM_SETTINGS = 40138;
inline constexpr UINT IDS_MENU_OPTION_CONFIGURATION = 40139;
inline constexpr UINT IDS_MENU_OPTION_FONT = 40140;
inline constexpr UINT IDS_MENU_HELP = 40141;
inline constexpr UINT IDS_MENU_HELP_CONTENTS = 40142;

// Texts of the start and Configuration dialogs, the help window and the bars
inline constexpr UINT IDS_START_NEW = 40200;
// The new, open and upload texts keep the order of their controls, 38677 apart: IDC_START_OPEN is
// 1524, and 1524 + 38677 is 40201. The exit text, 40203, has no control constant in this header to
// go with it.
inline constexpr UINT IDS_START_OPEN = 40201;
inline constexpr UINT IDS_START_UPLOAD = 40202;
inline constexpr UINT IDS_START_EXIT = 40203;
inline constexpr UINT IDS_START_PROMPT = 40204;
inline constexpr UINT IDS_CONFIG_CAPTION = 40205;
inline constexpr UINT IDS_CONFIG_FOLDER = 40206;
inline constexpr UINT IDS_CONFIG_BROWSE = 40207;
inline constexpr UINT IDS_CONFIG_TIMEOUT = 40208;
inline constexpr UINT IDS_CONFIG_SECONDS = 40209;
inline constexpr UINT IDS_CONFIG_LANGUAGE = 40210;
// Help, OK and Cancel, 40211 to 40213, serve beyond the Configuration dialog, because
// IDS_HELP_BUTTON, IDS_OK and IDS_CANCEL are defined as these same values. A new wording here
// shows wherever those names are used.
inline constexpr UINT IDS_CONFIG_HELP = 40211;
inline constexpr UINT IDS_CONFIG_OK = 40212;
inline constexpr UINT IDS_CONFIG_CANCEL = 40213;
inline constexpr UINT IDS_HELP_TITLE = 40214;
inline constexpr UINT IDS_TEXT_TOO_LONG = 40215;
inline constexpr UINT IDS_TOOLBAR_TITLE = 40216;
inline constexpr UINT IDS_PARAM_STATUS_BAR_TITLE = 40217;
// The help window's buttons.
inline constexpr UINT IDS_HELP_BACK = 40400;
// Caption and tip alternate, the tip being one above its caption: 40400 with 40401, 40402 with
// 40403.
inline constexpr UINT IDS_HELP_BACK_TIP = 40401;
inline constexpr UINT IDS_HELP_CONTENTS = 40402;
inline constexpr UINT IDS_HELP_CONTENTS_TIP = 40403;

// Dialog texts of our own (42300-42699); OK, Cancel and Help are the Configuration dialog's
inline constexpr UINT IDS_OK                         = IDS_CONFIG_OK;
// Aliases, not new strings: IDS_OK is 40212, IDS_CANCEL 40213 and IDS_HELP_BUTTON 40211. A switch
// cannot list both an alias and its original as cases, because equal labels do not compile. They
// also lie outside the range 42300 to 42699 that the heading gives, so a range test for the dialog
// texts misses them.
inline constexpr UINT IDS_CANCEL                     = IDS_CONFIG_CANCEL;
inline constexpr UINT IDS_HELP_BUTTON                = IDS_CONFIG_HELP;
inline constexpr UINT IDS_PARAM_SETTINGS_CAPTION     = 42300;
inline constexpr UINT IDS_COPY_AXIS_BUTTON           = 42301;
inline constexpr UINT IDS_INITIALIZE_BUTTON          = 42302;
inline constexpr UINT IDS_CHANGE_GROUP_CAPTION       = 42310;
inline constexpr UINT IDS_CHANGE_GROUP_BOX           = 42311;
inline constexpr UINT IDS_CHANGE_GROUP_INDEPENDENT   = 42312;
inline constexpr UINT IDS_COPY_AXIS_CAPTION          = 42315;
inline constexpr UINT IDS_COPY_AXIS_SOURCE           = 42316;
inline constexpr UINT IDS_COPY_AXIS_DESTINATION      = 42317;
inline constexpr UINT IDS_USED_AXIS_BOX              = 42320;
// In this group the caption is second: 42320 is the box and 42321 the caption. In the neighbouring
// groups the caption has the first number, as 42310, 42315 and 42325 do, so taking a group's first
// number as its caption goes wrong here.
inline constexpr UINT IDS_USED_AXIS_CAPTION          = 42321;
inline constexpr UINT IDS_USED_AXIS_PROMPT           = 42322;
inline constexpr UINT IDS_GROUP_SETTINGS_CAPTION     = 42325;
inline constexpr UINT IDS_GROUP_INDEPENDENT_LABEL    = 42326;
inline constexpr UINT IDS_GROUP_LABEL                = 42327;
inline constexpr UINT IDS_GROUP_CHANGE_BUTTON        = 42328;
inline constexpr UINT IDS_FROM_WAIT_CAPTION          = 42330;
inline constexpr UINT IDS_FROM_WAIT_WRITING          = 42331;
inline constexpr UINT IDS_FROM_WAIT_PLEASE_WAIT      = 42332;
inline constexpr UINT IDS_COMM_ERROR_CAPTION         = 42335;
inline constexpr UINT IDS_COMM_ERROR_CONTINUE        = 42336;
inline constexpr UINT IDS_COMM_ERROR_END             = 42337;
inline constexpr UINT IDS_PROGRESS_PLEASE_WAIT       = 42340;
inline constexpr UINT IDS_SELECT_SLOT_CAPTION        = 42345;
// These two are strings apart from IDS_OK and IDS_CANCEL, numbered inside the slot dialog's group.
// That group fills 42345 to 42349 completely and the download range texts begin at 42350, so there
// is no number left in it.
inline constexpr UINT IDS_OK_MNEMONIC                = 42346;
inline constexpr UINT IDS_CANCEL_MNEMONIC            = 42347;
inline constexpr UINT IDS_SELECT_SLOT_LABEL          = 42348;
inline constexpr UINT IDS_SELECT_SLOT_PROMPT         = 42349;
inline constexpr UINT IDS_DOWNLOAD_RANGE_CAPTION     = 42350;
inline constexpr UINT IDS_DOWNLOAD_RANGE_EXPLANATION = 42351;
inline constexpr UINT IDS_DOWNLOAD_KIND_PARAMS       = 42352;
inline constexpr UINT IDS_DOWNLOAD_KIND_TABLES       = 42353;
inline constexpr UINT IDS_DOWNLOAD_RANGE_GROUP       = 42354;
inline constexpr UINT IDS_DOWNLOAD_RANGE_ALL         = 42355;
inline constexpr UINT IDS_DOWNLOAD_RANGE_PART        = 42356;
inline constexpr UINT IDS_DOWNLOAD_RANGE_EXAMPLE     = 42357;
inline constexpr UINT IDS_LINK_SETTINGS_CAPTION      = 42360;
inline constexpr UINT IDS_LINK_SIMULATED_UNIT        = 42361;
// The link texts skip 42362. It is the one number without a name between 42360 and 42369, and
// IDS_STATION_CAPTION follows at once at 42370.
inline constexpr UINT IDS_LINK_MODEL                 = 42363;
inline constexpr UINT IDS_LINK_UNIT_STATION          = 42364;
inline constexpr UINT IDS_LINK_UNIT_SLOT             = 42365;
inline constexpr UINT IDS_LINK_ADDRESS               = 42366;
inline constexpr UINT IDS_LINK_TIMEOUT               = 42367;
inline constexpr UINT IDS_LINK_CONNECTION            = 42368;
inline constexpr UINT IDS_LINK_STATION_LABEL         = 42369;
inline constexpr UINT IDS_STATION_CAPTION            = 42370;
inline constexpr UINT IDS_FILE_PROPERTY_CAPTION      = 42375;
inline constexpr UINT IDS_FILE_PROPERTY_NAME         = 42376;
inline constexpr UINT IDS_FILE_PROPERTY_CREATOR      = 42377;
inline constexpr UINT IDS_FILE_PROPERTY_COMMENT      = 42378;
inline constexpr UINT IDS_FILE_PROPERTY_DATE         = 42379;
inline constexpr UINT IDS_VERIFY_RESULT_CAPTION      = 42380;
inline constexpr UINT IDS_VERIFY_COMMENT_NOTE        = 42381;
// A general close caption in the middle of the verification texts. It separates 42380 and 42381
// from the three line texts, which start at 42383 in the order axes, parameters, positions. An
// index for those lines has to count from 42383.
inline constexpr UINT IDS_CLOSE_MNEMONIC             = 42382;
inline constexpr UINT IDS_VERIFY_LINE_AXES           = 42383;
inline constexpr UINT IDS_VERIFY_LINE_PARAMS         = 42384;
inline constexpr UINT IDS_VERIFY_LINE_POSITIONS      = 42385;
inline constexpr UINT IDS_CSV_EXPORT_CAPTION         = 42390;
inline constexpr UINT IDS_CSV_SELECT_FOLDER          = 42391;
inline constexpr UINT IDS_CSV_FOLDER_LABEL           = 42392;
inline constexpr UINT IDS_CSV_NAME_LABEL             = 42393;
inline constexpr UINT IDS_CSV_PARAM_LABEL            = 42394;
inline constexpr UINT IDS_CSV_SHEET_LABEL            = 42395;
inline constexpr UINT IDS_UPDATING_DATA_DISPLAY      = 42398;
inline constexpr UINT IDS_LANGUAGE_STORED_FOR_USER   = 42400;
inline constexpr UINT IDS_LANGUAGE_NOT_STORED        = 42401;

// ---- Commands: menus, toolbar and accelerators; a command's string holds its status text
// and tooltip ----

// File menu; recent files are ID_FILE_MRU_FILE1 onward
inline constexpr UINT ID_FILE_NEW         = 57600;
// A command's number is also the key of its status text and tooltip, so an IDS_ constant must not
// take the number of an ID_ constant: both would then load one string. The file commands are not a
// full run either, since 57602 has no name here between open and save.
inline constexpr UINT ID_FILE_OPEN        = 57601;
inline constexpr UINT ID_FILE_SAVE        = 57603;
inline constexpr UINT ID_FILE_SAVE_AS     = 57604;
// Download is 32779 and upload 32778, the reverse of their menu texts 40105 and 40106. In general
// the commands from 32778 to 32821 do not follow the order of the menus, so a command cannot be
// computed from a menu text or from an entry's position.
inline constexpr UINT ID_DOWNLOAD_TO_UNIT = 32779;
inline constexpr UINT ID_UPLOAD_FROM_UNIT = 32778;
inline constexpr UINT ID_FILE_PROPERTIES  = 32797;
inline constexpr UINT ID_EXPORT_CSV       = 32819;
inline constexpr UINT ID_IMPORT_CSV       = 32821;
// Recent file n, counted from 0, has the command 57616 + n, so four files take 57616 to 57619. The
// numbers above are not all free: ID_EDIT_SELECT_ALL is 57642, which is n = 26, and ID_APP_EXIT is
// 57665, n = 49. A longer list would run into other commands, and the edit commands included from
// velgrid/ids.h take numbers as well.
inline constexpr UINT ID_FILE_MRU_FILE1   = 57616;
inline constexpr UINT ID_APP_EXIT         = 57665;

// Edit menu (copy, cut, paste, find, replace, undo and clear come from velgrid/ids.h)
inline constexpr UINT ID_EDIT_SELECT_ALL = 57642;

// View menu
inline constexpr UINT ID_VIEW_TOOLBAR          = 59392;
// The four bars do not form a range. The toolbar and status bar are neighbours at 59392 and 59393,
// while the parameter status bar (32796) and the guidance bar (32787) lie among the other commands
// with unrelated ones between them. A handler for all four has to list them.
inline constexpr UINT ID_VIEW_STATUS_BAR       = 59393;
inline constexpr UINT ID_VIEW_PARAM_STATUS_BAR = 32796;
inline constexpr UINT ID_VIEW_GUIDANCE_BAR     = 32787;

// Online menu
inline constexpr UINT ID_SPECIFY_STATION = 32815;
inline constexpr UINT ID_SELECT_SLOT     = 32814;
inline constexpr UINT ID_DATA_MONITOR    = 32816;
inline constexpr UINT ID_STATUS_DISPLAY  = 32813;
inline constexpr UINT ID_TOOL_OPERATION  = 32817;
inline constexpr UINT ID_WRITE_FROM      = 32818;

// Debug menu
inline constexpr UINT ID_CHECK_DATA  = 32792;
inline constexpr UINT ID_VERIFY_FILE = 32795;
inline constexpr UINT ID_VERIFY_UNIT = 32780;

// Set Axis menu
inline constexpr UINT ID_CHANGE_AXIS        = 32811;
inline constexpr UINT ID_PARAMETER_SETTINGS = 32786;

// Option menu
inline constexpr UINT ID_COMM_SETTINGS = 32784;
inline constexpr UINT ID_CONFIGURATION = 32790;
inline constexpr UINT ID_FONT          = 32809;

// Help menu
inline constexpr UINT ID_HELP_CONTENTS = 32820;

// Status bar indicator panes; each ID is also the string of its pane text
inline constexpr UINT ID_INDICATOR_CAPS = 59137;
inline constexpr UINT ID_INDICATOR_NUM  = 59138;
inline constexpr UINT ID_INDICATOR_SCRL = 59139;
// Not the next number after SCRL: 59140 and 59141 have no names here, so the panes cannot be
// walked by counting up from CAPS. As a pane's ID is also its string ID, a new pane needs a row
// under its number in the string table; without one LoadString gives an empty text.
inline constexpr UINT ID_INDICATOR_KANA = 59142;

// ---- Resources ----

// Main frame: menu, toolbar bitmap and layout, accelerators, document template and its string
inline constexpr UINT IDR_MAINFRAME = 128;

// Popup menu of the Open button's drop-down (the recent-file list)
inline constexpr UINT IDR_RECENT_FILES_POPUP = 180;

// Icons
inline constexpr UINT IDI_VELMORA     = 129;
// Used is the lower number, so an icon picked from a flag is 333 + (used ? 0 : 1).
inline constexpr UINT IDI_AXIS_USED   = 333;
inline constexpr UINT IDI_AXIS_UNUSED = 334;

// Cursors of the group settings dialog's drag and drop
inline constexpr UINT IDC_CURSOR_DROP_ALLOWED = 301;
// The prefix IDC_ covers two kinds here. These two are cursors and of type UINT; the control IDs
// further down are int, the type that SetControlId and FindControl take. A cursor number passed to
// FindControl compiles but names no control.
inline constexpr UINT IDC_CURSOR_DROP_REFUSED = 302;

// Dialogs: application shell
inline constexpr UINT IDD_CONFIGURATION = 147;
// A dialog's number is what ExecModalDialog hands on as dialogId, the key by which a scripted
// answer can recognise the dialog. Two dialogs with one number could not be told apart by it. The
// numbers here run from 147 to 214 and no two are equal, which a new one has to preserve.
inline constexpr UINT IDD_START         = 186;

// Dialogs: document, positioning view, check, verification and CSV export
inline constexpr UINT IDD_FILE_PROPERTY    = 177;
inline constexpr UINT IDD_UPDATING_DISPLAY = 178;
inline constexpr UINT IDD_VERIFY_RESULT    = 181;
inline constexpr UINT IDD_CSV_EXPORT       = 197;
inline constexpr UINT IDD_CSV_IMPORT       = 211;
// Dialog numbers are shared out across the groups, so the end of one group says nothing about the
// next free number. 210 is the download range, 211 and 212 are here, and 213 and 214 belong to the
// dry run near the end of this header.
inline constexpr UINT IDD_TEXT_LIST        = 212;

// Dialogs: axis and parameter editors
inline constexpr UINT IDD_USED_AXIS          = 201;
inline constexpr UINT IDD_CHANGE_GROUP       = 202;
inline constexpr UINT IDD_GROUP_SETTINGS     = 203;
inline constexpr UINT IDD_PARAMETER_SETTINGS = 204;
inline constexpr UINT IDD_COPY_AXIS          = 205;

// Dialogs: unit link and transfers
inline constexpr UINT IDD_COMM_ERROR        = 183;
inline constexpr UINT IDD_SELECT_SLOT       = 184;
inline constexpr UINT IDD_TRANSFER_PROGRESS = 185;
inline constexpr UINT IDD_FROM_WRITE_WAIT   = 196;
inline constexpr UINT IDD_DOWNLOAD_RANGE    = 210;

// Dialogs: online monitoring and tool operation (the teaching panel uses the JOG panel's dialog)
inline constexpr UINT IDD_STATUS_DISPLAY    = 182;
inline constexpr UINT IDD_SERVO_ONOFF       = 187;
inline constexpr UINT IDD_DATA_MONITOR      = 188;
inline constexpr UINT IDD_TOOL_OPERATION    = 190;
// The teaching panel runs under this number too, so 191 alone does not tell the two panels apart.
// What they have separately is the help context, 9600 for JOG and 9700 for teaching, and the
// caption text, 42003 and 23077.
inline constexpr UINT IDD_JOG_PANEL         = 191;
inline constexpr UINT IDD_POSITIONING_PANEL = 193;
inline constexpr UINT IDD_VALUE_INPUT       = 194;
inline constexpr UINT IDD_HOMING_PANEL      = 195;

// ---- Help contexts of the dialogs' Help buttons ----
inline constexpr UINT IDH_FILE_PROPERTY      = 2500;
// HelpContextOf returns 0 when neither a widget nor its parents have a context, so 0 cannot serve
// as a page number; the lowest here is 2500. Equality with a number of another kind does not
// matter: IDH_DATA_MONITOR and IDS_TOOLERR_TOOL_OPERATION are both 9000, but one selects a help
// page and the other a string.
inline constexpr UINT IDH_PARAMETER_SETTINGS = 4000;
inline constexpr UINT IDH_CONFIGURATION      = 6600;
inline constexpr UINT IDH_VERIFY_RESULT      = 7200;
inline constexpr UINT IDH_DATA_MONITOR       = 9000;
inline constexpr UINT IDH_STATUS_DISPLAY     = 9100;
inline constexpr UINT IDH_SERVO_ONOFF        = 9300;
inline constexpr UINT IDH_HOMING_PANEL       = 9400;
inline constexpr UINT IDH_POSITIONING_PANEL  = 9500;
inline constexpr UINT IDH_JOG_PANEL          = 9600;
inline constexpr UINT IDH_TEACHING_PANEL     = 9700;

// ---- Controls of the application shell's dialogs ----
// Start dialog
inline constexpr int IDC_START_NEW    = 1523;
// Control IDs need to be unique within a dialog, as FindControl returns the first match it comes
// to. They must not be 0 either, because ControlId gives 0 for a widget that has no ID. The same
// holds for all the IDC_ control groups below.
inline constexpr int IDC_START_OPEN   = 1524;
inline constexpr int IDC_START_UPLOAD = 1525;
// Configuration dialog
inline constexpr int IDC_CONFIG_FOLDER         = 1465;
inline constexpr int IDC_CONFIG_BROWSE         = 1466;
inline constexpr int IDC_CONFIG_TIMEOUT        = 1467;
inline constexpr int IDC_CONFIG_LANGUAGE       = 1472;
inline constexpr int IDC_CONFIG_HELP           = 1476;
inline constexpr int IDC_CONFIG_LANGUAGE_GROUP = 1483;

// ---- Controls of the monitor windows ----
// Data monitor: the clear buttons of visible columns 1 to 4
inline constexpr int IDC_MON_CAPTION_CELL   = 1560;
// Each of the two clear constants is the first of four. For visible column c from 1 to 4 the error
// button is 1560 + c and the warning button 1564 + c, so column 3 has 1563 and 1567. There is no
// room for a fifth column: its error button would be 1565, the first warning button, and its
// warning button 1569, the scroll bar.
inline constexpr int IDC_MON_ERROR_CLEAR1   = 1561;
inline constexpr int IDC_MON_WARNING_CLEAR1 = 1565;
inline constexpr int IDC_MON_SCROLL         = 1569;
inline constexpr int IDC_MON_HELP           = 1570;
inline constexpr int IDC_TRACE_RECORD       = 1590;
inline constexpr int IDC_TRACE_STOP         = 1591;
inline constexpr int IDC_TRACE_SAVE         = 1592;
inline constexpr int IDC_TRACE_LOAD         = 1593;
// Status display
inline constexpr int IDC_STAT_MODEL         = 1515;
inline constexpr int IDC_STAT_CAPTION_CELL  = 1516;
inline constexpr int IDC_STAT_SCROLL        = 1517;
inline constexpr int IDC_STAT_HELP          = 1518;

// ---- velmora-cli: usage, help and the notes it prints in place of the program's windows ----
inline constexpr UINT IDS_CLI_USAGE             = 41000;
// The general texts fill 41000 to 41029 without a gap. 41030 to 41039 have no names here, and the
// texts of the single commands start at 41040.
inline constexpr UINT IDS_CLI_USAGE_NOTES       = 41001;
inline constexpr UINT IDS_CLI_USAGE_LINE        = 41002;
inline constexpr UINT IDS_CLI_ERROR             = 41003;
inline constexpr UINT IDS_CLI_UNKNOWN_COMMAND   = 41004;
inline constexpr UINT IDS_CLI_STDOUT_FAILED     = 41005;
inline constexpr UINT IDS_CLI_HELP_OPTION       = 41006;
inline constexpr UINT IDS_CLI_VERSION_OPTION    = 41007;
inline constexpr UINT IDS_CLI_ARGUMENT_COUNT    = 41008;
inline constexpr UINT IDS_CLI_OPTIONS_HEADER    = 41009;
inline constexpr UINT IDS_CLI_ANSWERED          = 41010;
// Yes is the lower number, the opposite of a 0 or 1 flag for the answer.
inline constexpr UINT IDS_CLI_ANSWER_YES        = 41011;
inline constexpr UINT IDS_CLI_ANSWER_NO         = 41012;
inline constexpr UINT IDS_CLI_DID_UPLOAD        = 41013;
inline constexpr UINT IDS_CLI_DID_KEEP_COMMENTS = 41014;
inline constexpr UINT IDS_CLI_DID_ASK           = 41015;
inline constexpr UINT IDS_CLI_EXISTS            = 41016;
inline constexpr UINT IDS_CLI_NO_FOLDER         = 41017;
inline constexpr UINT IDS_CLI_BAD_UNIT          = 41018;
inline constexpr UINT IDS_CLI_LINK_INIT_FAILED  = 41019;
inline constexpr UINT IDS_CLI_CANNOT_CREATE     = 41020;
inline constexpr UINT IDS_CLI_BAD_AXES          = 41021;
inline constexpr UINT IDS_CLI_FILE_ERROR        = 41022;
inline constexpr UINT IDS_CLI_EXCLUSIVE         = 41023;
inline constexpr UINT IDS_CLI_ONE_OF            = 41024;
inline constexpr UINT IDS_CLI_REQUIRED          = 41025;
inline constexpr UINT IDS_CLI_STDIN_TWICE       = 41026;
inline constexpr UINT IDS_CLI_UNIT_OPTION       = 41027;
inline constexpr UINT IDS_CLI_STDIN_NAME        = 41028;
inline constexpr UINT IDS_CLI_BAD_NUMBER        = 41029;
// Per command: its synopsis, its summary and its options' help
inline constexpr UINT IDS_CLI_NEW_SYNOPSIS        = 41040;
// Each command's summary is its synopsis + 1, as 41040 and 41041 for new, 41072 and 41073 for
// simulate, 41092 and 41093 for diff. The help of its options comes after that in varying number:
// dump has none, simulate six. The start of the next command therefore has to be taken from its
// own constant.
inline constexpr UINT IDS_CLI_NEW_SUMMARY         = 41041;
inline constexpr UINT IDS_CLI_NEW_AXES            = 41042;
inline constexpr UINT IDS_CLI_NEW_FORCE           = 41043;
inline constexpr UINT IDS_CLI_DUMP_SYNOPSIS       = 41044;
inline constexpr UINT IDS_CLI_DUMP_SUMMARY        = 41045;
inline constexpr UINT IDS_CLI_CHECK_SYNOPSIS      = 41046;
inline constexpr UINT IDS_CLI_CHECK_SUMMARY       = 41047;
inline constexpr UINT IDS_CLI_EXPORT_SYNOPSIS     = 41048;
inline constexpr UINT IDS_CLI_EXPORT_SUMMARY      = 41049;
inline constexpr UINT IDS_CLI_EXPORT_DIR          = 41050;
inline constexpr UINT IDS_CLI_EXPORT_NAME         = 41051;
inline constexpr UINT IDS_CLI_EXPORT_OVERWRITE    = 41052;
inline constexpr UINT IDS_CLI_VERIFY_SYNOPSIS     = 41053;
inline constexpr UINT IDS_CLI_VERIFY_SUMMARY      = 41054;
inline constexpr UINT IDS_CLI_VERIFY_FILE         = 41055;
inline constexpr UINT IDS_CLI_DOWNLOAD_SYNOPSIS   = 41056;
inline constexpr UINT IDS_CLI_DOWNLOAD_SUMMARY    = 41057;
inline constexpr UINT IDS_CLI_DOWNLOAD_PARAMS     = 41058;
inline constexpr UINT IDS_CLI_DOWNLOAD_RANGE      = 41059;
inline constexpr UINT IDS_CLI_DOWNLOAD_WRITE_FROM = 41060;
inline constexpr UINT IDS_CLI_UPLOAD_SYNOPSIS     = 41061;
inline constexpr UINT IDS_CLI_UPLOAD_SUMMARY      = 41062;
inline constexpr UINT IDS_CLI_UPLOAD_KEEP         = 41063;
inline constexpr UINT IDS_CLI_WRITE_FROM_SYNOPSIS = 41064;
inline constexpr UINT IDS_CLI_WRITE_FROM_SUMMARY  = 41065;
inline constexpr UINT IDS_CLI_MONITOR_SYNOPSIS    = 41066;
inline constexpr UINT IDS_CLI_MONITOR_SUMMARY     = 41067;
inline constexpr UINT IDS_CLI_MONITOR_STATUS      = 41068;
inline constexpr UINT IDS_CLI_MONITOR_CYCLES      = 41069;
inline constexpr UINT IDS_CLI_MONITOR_INTERVAL    = 41070;
inline constexpr UINT IDS_CLI_MONITOR_JSON        = 41071;
inline constexpr UINT IDS_CLI_SIMULATE_SYNOPSIS   = 41072;
inline constexpr UINT IDS_CLI_SIMULATE_SUMMARY    = 41073;
inline constexpr UINT IDS_CLI_SIMULATE_START      = 41074;
inline constexpr UINT IDS_CLI_SIMULATE_AXIS       = 41075;
inline constexpr UINT IDS_CLI_SIMULATE_RATE       = 41076;
inline constexpr UINT IDS_CLI_SIMULATE_STEP       = 41077;
inline constexpr UINT IDS_CLI_SIMULATE_UNTIL      = 41078;
inline constexpr UINT IDS_CLI_SIMULATE_TRACE      = 41079;
// 41080 is not free although this list jumps over it: it is IDS_APP_USAGE, declared further down.
// The two numbers here are option texts for export and monitor, whose groups start at 41048 and
// 41066. Walking a command's group by number would leave them out.
inline constexpr UINT IDS_CLI_EXPORT_BOM          = 41081;
inline constexpr UINT IDS_CLI_MONITOR_TRACE       = 41082;
inline constexpr UINT IDS_CLI_IMPORT_SYNOPSIS     = 41083;
inline constexpr UINT IDS_CLI_IMPORT_SUMMARY      = 41084;
inline constexpr UINT IDS_CLI_IMPORT_DIR          = 41085;
inline constexpr UINT IDS_CLI_IMPORT_NAME         = 41086;
inline constexpr UINT IDS_CLI_IMPORT_OUT          = 41087;
inline constexpr UINT IDS_CLI_IMPORT_PARTIAL      = 41088;
inline constexpr UINT IDS_CLI_BUILD_SYNOPSIS      = 41089;
inline constexpr UINT IDS_CLI_BUILD_SUMMARY       = 41090;
inline constexpr UINT IDS_CLI_BUILD_FROM          = 41091;
inline constexpr UINT IDS_CLI_DIFF_SYNOPSIS       = 41092;
inline constexpr UINT IDS_CLI_DIFF_SUMMARY        = 41093;
inline constexpr UINT IDS_CLI_DIFF_UNIT_ARGUMENTS = 41094;
inline constexpr UINT IDS_CLI_EMPTY_VALUE         = 41095;

// ---- The program's own command line ----
inline constexpr UINT IDS_APP_USAGE = 41080;
// ---- Controls of the tool-operation dialogs ----
// Console
inline constexpr int IDC_TOOL_JOG         = 1601;
inline constexpr int IDC_TOOL_HOMING      = 1602;
inline constexpr int IDC_TOOL_POSITIONING = 1603;
inline constexpr int IDC_TOOL_TEACHING    = 1604;
inline constexpr int IDC_TOOL_SERVO       = 1605;
inline constexpr int IDC_TOOL_TITLE       = 1606;
// Servo ON/OFF: row i of eight has its caption, state and button at these IDs + i
inline constexpr int IDC_SERVO_STATE1   = 1531;
// With i from 0 to 7 the states take 1531 to 1538, the buttons 1540 to 1547 and the captions 1548
// to 1555. Row 7 thus has 1538, 1547 and 1555. A ninth row does not fit: its button would be 1548,
// the caption of row 0, and its caption 1556, the title.
inline constexpr int IDC_SERVO_CHANGE1  = 1540;
inline constexpr int IDC_SERVO_CAPTION1 = 1548;
inline constexpr int IDC_SERVO_TITLE    = 1556;
inline constexpr int IDC_SERVO_HELP     = 1557;

// ---- Dry run: the command, its dialogs, controls and texts ----
inline constexpr UINT ID_DRY_RUN = 42201;
// The command before this line, 42201, sits inside a run of strings: 42200 is its menu text and
// 42202 to 42239 are the dialog texts. It looks like a hole in the IDS_ list but is taken, since
// the command's status text is loaded under it. The two dialogs continue the IDD_ numbers after
// IDD_TEXT_LIST, 212.
inline constexpr UINT IDD_DRY_RUN          = 213;
inline constexpr UINT IDD_DRY_RUN_PROGRESS = 214;
inline constexpr int IDC_DRY_START       = 1650;
inline constexpr int IDC_DRY_ENTRY       = 1651;
inline constexpr int IDC_DRY_STEP        = 1652;
inline constexpr int IDC_DRY_PROGRESS    = 1653;
// From here to the CSV export, control and caption are 40569 apart: 1654 + 40569 is 42223, the
// load text, and 1657 + 40569 is 42226, the CSV text. For the three exports the file filter is
// another 4 higher, as 42224 and 42228 for PNG. Loading has no filter at that distance: 42227 is
// the close caption.
inline constexpr int IDC_DRY_LOAD_TRACE  = 1654;
inline constexpr int IDC_DRY_EXPORT_PNG  = 1655;
inline constexpr int IDC_DRY_EXPORT_SVG  = 1656;
inline constexpr int IDC_DRY_EXPORT_CSV  = 1657;
inline constexpr int IDC_DRY_ERRORS      = 1658;
inline constexpr int IDC_DRY_SUMMARY     = 1659;
inline constexpr UINT IDS_MENU_DEBUG_DRY_RUN  = 42200;
inline constexpr UINT IDS_DRY_CAPTION         = 42202;
inline constexpr UINT IDS_DRY_START           = 42203;
inline constexpr UINT IDS_DRY_ENTRY           = 42204;
inline constexpr UINT IDS_DRY_ALL_ENTRIES     = 42205;
inline constexpr UINT IDS_DRY_STEP            = 42206;
inline constexpr UINT IDS_DRY_OK              = 42207;
inline constexpr UINT IDS_DRY_CANCEL          = 42208;
inline constexpr UINT IDS_DRY_RUNNING         = 42209;
inline constexpr UINT IDS_DRY_DOWNLOAD_FAILED = 42210;
inline constexpr UINT IDS_DRY_TITLE           = 42211;
inline constexpr UINT IDS_DRY_POSITION        = 42212;
inline constexpr UINT IDS_DRY_SPEED           = 42213;
inline constexpr UINT IDS_DRY_TABLE           = 42214;
inline constexpr UINT IDS_DRY_PATH            = 42215;
inline constexpr UINT IDS_DRY_TIME            = 42216;
inline constexpr UINT IDS_DRY_AXIS            = 42217;
inline constexpr UINT IDS_DRY_AXIS_RECORDED   = 42218;
inline constexpr UINT IDS_DRY_ERRORS          = 42219;
inline constexpr UINT IDS_DRY_NO_ERROR        = 42220;
inline constexpr UINT IDS_DRY_ERROR_LINE      = 42221;
inline constexpr UINT IDS_DRY_LIMIT           = 42222;
inline constexpr UINT IDS_DRY_LOAD_TRACE      = 42223;
inline constexpr UINT IDS_DRY_EXPORT_PNG      = 42224;
inline constexpr UINT IDS_DRY_EXPORT_SVG      = 42225;
inline constexpr UINT IDS_DRY_EXPORT_CSV      = 42226;
inline constexpr UINT IDS_DRY_CLOSE           = 42227;
inline constexpr UINT IDS_DRY_PNG_FILTER      = 42228;
inline constexpr UINT IDS_DRY_SVG_FILTER      = 42229;
inline constexpr UINT IDS_DRY_CSV_FILTER      = 42230;
inline constexpr UINT IDS_DRY_CANNOT_WRITE    = 42231;
inline constexpr UINT IDS_DRY_SUMMARY         = 42232;
inline constexpr UINT IDS_DRY_TIME_LIMIT      = 42233;
inline constexpr UINT IDS_DRY_CANCELLED       = 42234;
inline constexpr UINT IDS_DRY_TRACE_NO_AXIS   = 42235;
inline constexpr UINT IDS_DRY_NONE            = 42236;
inline constexpr UINT IDS_DRY_SIMULATED       = 42237;
inline constexpr UINT IDS_DRY_RECORDED        = 42238;
// The run of dry-run texts ends here. 42240 to 42299 have no names in this header, and the dialog
// texts start at 42300.
inline constexpr UINT IDS_DRY_TABLES_CUT      = 42239;
// Value input
inline constexpr int IDC_INPUT_PROMPT = 1711;
inline constexpr int IDC_INPUT_EDIT   = 1712;
inline constexpr int IDC_INPUT_RANGE  = 1713;
// Operation panels: the speed rate, and each panel's table caption, scroll bar and Help
inline constexpr int IDC_PANEL_SPEED_RATE    = 1705;
inline constexpr int IDC_HOMING_CAPTION      = 1720;
inline constexpr int IDC_HOMING_SCROLL       = 1721;
inline constexpr int IDC_HOMING_HELP         = 1723;
// The panels do not number their parts alike. JOG has caption, Help, scroll bar at 1610, 1611,
// 1612; homing has caption and scroll bar at 1720 and 1721 but Help at 1723. Code shared by the
// panels has to be given each ID, since caption + 1 is the Help button in one and the scroll bar
// in the other.
inline constexpr int IDC_JOG_CAPTION         = 1610;
inline constexpr int IDC_JOG_HELP            = 1611;
inline constexpr int IDC_JOG_SCROLL          = 1612;

// ---- Positioning and teaching panels ----
inline constexpr UINT IDS_TEACH_NO_ROW      = 42100;
inline constexpr UINT IDS_TEACH_MIXED_UNITS = 42101;
inline constexpr UINT IDS_PANEL_POSITIONING_CAPTION = 42102;
inline constexpr int IDC_POS_CAPTION = 1701;
inline constexpr int IDC_POS_SCROLL  = 1702;
// Help is caption + 2 in this panel, 1701 + 2, where JOG has its scroll bar at that distance and
// homing has no name at all.
inline constexpr int IDC_POS_HELP    = 1703;
