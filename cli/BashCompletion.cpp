/*
 * Turns the command table into the text of a bash script. One walk over the table gathers the
 * command names, which complete the first word, and one shell case branch per command, which sets
 * that command's options and may deal with the word after an option that takes a value. In the
 * finished script such a branch returns at once; otherwise control runs on past the outer esac,
 * where a word starting with a dash is completed from the options set in the branch and any other
 * word as a project path.
 */
#include "cli/BashCompletion.h"

#include <QStringList>

#include "cli/CliCommand.h"

namespace {

// What a value of the option completes to, as a compgen action.
QString valueCompletion(const QString& valueName) {
    // Only the ending is compared, so whatever stands before .vlm in the value name, the word
    // completes to project files and directories.
    if (valueName.endsWith(QLatin1String(".vlm")))
        return QStringLiteral("_velmora_cli_projects");
    if (valueName == u"DIR")
        return QStringLiteral("COMPREPLY=($(compgen -d -- \"$cur\"))");
    if (valueName == u"SETTINGS")
        return QStringLiteral("COMPREPLY=($(compgen -W \"sim sim: tcp:\" -- \"$cur\"))");
    // A value name that fits none of the tests, such as FILE.json, gets an empty reply, so nothing
    // is suggested for it.
    return QStringLiteral("COMPREPLY=()");
}

QString commandCase(const CliCommand& command) {
    QStringList options;
    QString valued;
    for (const CliOption& option : command.options) {
        const QString name = QStringLiteral("--") + QLatin1String(option.name);
        options << name;
        // The branch matches $prev, the word before the cursor, so it completes the option's
        // value. A switch gets no branch, and the word after it is completed like any other
        // argument.
        if (option.valueName)
            valued += QStringLiteral("            %1) %2; return;;\n")
                          .arg(name, valueCompletion(QLatin1String(option.valueName)));
    }
    options << QStringLiteral("--help") << QStringLiteral("--version");
    QString text =
        QStringLiteral("    %1)\n        options=\"%2\"\n").arg(QLatin1String(command.name), options.join(u' '));
    if (!valued.isEmpty())
        text += QStringLiteral("        case \"$prev\" in\n") + valued + QStringLiteral("        esac\n");
    return text + QStringLiteral("        ;;\n");
}

}  // namespace

QString BashCompletionScript() {
    QStringList names;
    QString cases;
    for (const CliCommand& command : CliCommands()) {
        names << QLatin1String(command.name);
        cases += commandCase(command);
    }
    const QString commands = names.join(u' ');
    // The list of commands goes in twice, for the first word and for the word after help. Both
    // arguments are filled in by a single arg() call, so a percent sign inside the generated cases
    // is not taken for a placeholder.
    return QStringLiteral(
               "# bash completion for velmora-cli, written by velmora-cli --bash-completion\n"
               "_velmora_cli_projects() {\n"
               "    COMPREPLY=($(compgen -f -X '!*.[vV][lL][mM]' -- \"$cur\") $(compgen -d -- \"$cur\"))\n"
               "}\n"
               "_velmora_cli() {\n"
               "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} options\n"
               "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
               "        COMPREPLY=($(compgen -W \"%1 help --help --version\" -- \"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    case \"${COMP_WORDS[1]}\" in\n"
               "    help)\n"
               "        [ \"$COMP_CWORD\" -eq 2 ] && COMPREPLY=($(compgen -W \"%1\" -- \"$cur\"))\n"
               "        return;;\n"
               "%2"
               "    *) return;;\n"
               "    esac\n"
               "    if [[ $cur == -* ]]; then\n"
               "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
               "    else\n"
               "        _velmora_cli_projects\n"
               "    fi\n"
               "}\n"
               "complete -o filenames -F _velmora_cli velmora-cli\n")
        .arg(commands, cases);
}
