// The compiler's statement half: the top level (declarations, procedures) and
// each statement of a procedure body, emitting code as it parses.
#include "core/script/compiler_internal.h"

namespace tirn::script::compiler {

// ---- declarations -----------------------------------------------------------

// FUNCTION/SUB/PROC name [$|%] [( params )] [As type]; the keyword is taken.
Compiler::Header Compiler::parseHeader(Kw kind) {
    // The caller has already consumed the FUNCTION, SUB or PROC keyword. The rest is read in
    // order: name, optional suffix, optional parameter list, then the return type. Writing no
    // parentheses and writing "()" both leave the parameter list empty.
    Header h;
    h.name = takeName();
    auto suffix = takeSuffix();
    if (acceptOp("(")) {
        if (!acceptOp(")")) {
            for (;;) {
                std::string p = takeName();
                auto ps = takeSuffix();
                // A parameter followed by "(" is rejected as a syntax error, so array parameters
                // cannot be written.
                if (cur().isOp("(")) fail(kMsgSyntaxError);
                // Each parameter's type comes from its suffix and an optional AS word, and is
                // Integer when neither is given; for example "n$" gives String.
                h.params.push_back({p, declaredType(ps)});
                if (acceptOp(")")) break;
                // End of file is checked before a "," is expected, so a header cut short reports
                // end of file rather than a missing comma.
                if (cur().kind == Tok::Eof) fail(kMsgUnexpectedEof);
                expectOp(",");
            }
        }
    }
    // A SUB has no value unless AS follows; its name's suffix alone does not give it a type. With
    // AS, declaredType still requires the suffix and the type word to agree.
    if (kind == Kw::Sub) {
        h.type = ValueType::Void;
        if (cur().is(Kw::As)) h.type = declaredType(suffix);
    } else {
        h.type = declaredType(suffix);
    }
    return h;
}

// Every procedure header is known before compiling so that calls may
// precede definitions.
void Compiler::prescanProcedures() {
    // atStart is true for the first token and after every statement end, so only a keyword that
    // opens a statement starts a header.
    bool atStart = true;
    for (pos_ = 0; pos_ < lex_.tokens.size(); ++pos_) {
        const Token& t = lex_.tokens[pos_];
        if (t.kind == Tok::Eof) break;
        if (t.kind == Tok::EndStmt) { atStart = true; continue; }
        if (atStart && (t.is(Kw::Function) || t.is(Kw::Sub) || t.is(Kw::Proc))) {
            // parseHeader advances the shared cursor pos_. Restoring it lets the scan go on token
            // by token after the keyword. The header's own tokens are then passed over because
            // atStart is false.
            size_t save = pos_;
            ++pos_;
            try {
                Header h = parseHeader(t.kw);
                // Only the first header of a name is registered. A second definition of the same
                // name is rejected later by compileProcedure, because by then the symbol already
                // has an address.
                if (!globals_.count(h.name)) {
                    Symbol s;
                    s.kind = SymKind::Procedure;
                    s.type = h.type;
                    s.params = int(h.params.size());
                    globals_[h.name] = s;
                }
            } catch (const CompileFailure&) {
                // The real pass reports it in order.
            }
            pos_ = save;
        }
        atStart = false;
    }
    // The compile pass starts again from the first token.
    pos_ = 0;
}

void Compiler::compileProgram() {
    for (;;) {
        // Blank statements are skipped. At the top level, only declarations, OPTION and procedures
        // may start a statement. A name that is not a keyword has Kw::None and reaches the default
        // case.
        skipEmpty();
        const Token& t = cur();
        if (t.kind == Tok::Eof) return;
        if (t.kind != Tok::Ident) fail(kMsgSyntaxError);
        switch (t.kw) {
        case Kw::Declare: ++pos_; compileDeclare(); break;
        // DIM and STATIC at the top level both place their variables in the data segment.
        case Kw::Dim: case Kw::Static: ++pos_; compileDeclarators(true); break;
        case Kw::Const: ++pos_; compileConst(); break;
        case Kw::Option: ++pos_; compileOption(); break;
        case Kw::Main: case Kw::Function: case Kw::Sub: case Kw::Proc:
            ++pos_;
            compileProcedure(t.kw);
            break;
        default: fail(kMsgSyntaxError);
        }
    }
}

void Compiler::compileOption() {
    const Token& w = cur();
    if (w.kind != Tok::Ident) fail(kMsgSyntaxError);
    std::string word = upper(w.text);
    ++pos_;
    // OPTION BASE takes any number. OPTION STACK takes 0 to 16 << 20 (16,777,216). Any other
    // OPTION word is skipped with the rest of its line and gives no error.
    if (word == "BASE" || word == "STACK") {
        if (cur().kind != Tok::Number) fail(kMsgSyntaxError);
        int32_t v = take().value;
        if (word == "BASE") optionBase_ = v;
        else {
            if (v < 0 || v > (16 << 20)) fail(kMsgIllegalValue);
            stackSize_ = v;
        }
        endStatement();
    } else {
        skipLine();
    }
}

// The value must be one number or string token; an expression fails as a syntax error.
void Compiler::compileConst() {
    std::string name = takeName();
    // pos_ - 1 is the name token just taken; it is kept so an AlreadyDefined error points at the
    // name.
    const Token* nameTok = &lex_.tokens[pos_ - 1];
    auto suffix = takeSuffix();
    expectOp("=");
    const Token& v = cur();
    Symbol s;
    s.kind = SymKind::Constant;
    if (v.kind == Tok::Number) {
        // The suffix must match the kind of literal: "CONST A$ = 5" fails. Without a suffix, the
        // literal decides the type.
        if (suffix == ValueType::String) fail(kMsgDifferentType);
        s.type = ValueType::Integer;
        s.intValue = v.value;
    } else if (v.kind == Tok::String) {
        if (suffix == ValueType::Integer) fail(kMsgDifferentType);
        s.type = ValueType::String;
        s.strValue = v.text;
    } else {
        fail(kMsgSyntaxError);
    }
    ++pos_;
    endStatement();
    // Inside a procedure the constant is local to it.
    auto& scope = inProc_ ? locals_ : globals_;
    // lookup searches locals, then globals. A constant, procedure or external of that name fails.
    // A variable of that name passes, but emplace then keeps the existing entry in that scope.
    if (lookup(name) && lookup(name)->kind != SymKind::Variable) fail(kMsgAlreadyDefined, nameTok);
    scope.emplace(name, s);
}

// DIM / STATIC / REDIM declarators; `global` puts them in the data segment.
void Compiler::compileDeclarators(bool global) {
    for (;;) {
        // The name token is taken before takeName so that errors point at the name.
        const Token* nameTok = &cur();
        std::string name = takeName();
        auto suffix = takeSuffix();
        Symbol s;
        s.global = global;
        if (acceptOp("(")) {
            for (;;) {
                // Each bound is a literal or an Integer CONST greater than zero; "DIM A(10, 3)"
                // gives dims {10, 3}.
                int32_t n = constantInt();
                if (n <= 0) fail(kMsgIllegalValue);
                s.dims.push_back(n);
                if (acceptOp(")")) break;
                if (!acceptOp(",")) fail(kMsgRightParenExpected);
            }
        }
        s.type = declaredType(suffix);
        // Every element is a 4-byte cell. The size is checked after each multiply, so it stays far
        // below uint64 overflow; (10, 3) gives 4 * 10 * 3 = 120 bytes.
        uint64_t bytes = 4;
        for (int32_t d : s.dims) {
            bytes *= uint64_t(d);
            if (bytes > 0x7FFFFFFFu) fail(kMsgIllegalValue, nameTok);
        }
        auto& scope = inProc_ ? locals_ : globals_;
        // At the top level, a name already held by a constant, external or defined procedure
        // fails.
        if (!inProc_ && globals_.count(name) && globals_[name].kind != SymKind::Variable) {
            // A procedure known only from the header scan gives way: its
            // definition further down is then the one reported.
            Symbol& p = globals_[name];
            if (p.kind == SymKind::Procedure && p.address < 0 && p.sites.empty()) globals_.erase(name);
            else fail(kMsgAlreadyDefined, nameTok);
        }
        // A repeated DIM, REDIM or STATIC of a name in the same scope allocates nothing. The first
        // symbol's bounds and type are kept.
        if (!scope.count(name)) {  // the first declaration in a scope wins
            if (global) {
                // Globals, meaning top-level DIM and STATIC or STATIC inside a procedure, take
                // space from the data segment.
                s.offset = code_.allocData(bytes);
            } else {
                // Locals grow down from the frame base. Each local's offset is the negative
                // running total of sizes: a first scalar is at -4, and a 120-byte array after it
                // is at -124.
                if (uint64_t(localSize_) + bytes > kMaxSegmentBytes) fail(kMsgIllegalValue, nameTok);
                localSize_ += int32_t(bytes);
                s.offset = -localSize_;
                // String locals are recorded with their cell count, so the procedure's exit code
                // releases every text they hold.
                if (s.type == ValueType::String)
                    localStrings_.push_back({s.offset, uint32_t(bytes / 4)});
            }
            scope.emplace(name, std::move(s));
        }
        if (acceptOp(",")) continue;
        if (atEnd()) { endStatement(); return; }
        fail(kMsgSyntaxError);
    }
}

// The expected form is DECLARE FUNCTION|SUB|PROC name[suffix] LIB "library" [ALIAS "entry"]
// [(params)] [AS type].
void Compiler::compileDeclare() {
    const Token& kind = take();
    if (!kind.is(Kw::Function) && !kind.is(Kw::Sub) && !kind.is(Kw::Proc)) fail(kMsgSyntaxError, &kind);
    const Token* nameTok = &cur();
    std::string name = takeName();
    auto suffix = takeSuffix();
    Symbol s;
    s.kind = SymKind::External;
    const Token& lib = take();
    if (lib.kind != Tok::Ident || upper(lib.text) != "LIB") fail(kMsgSyntaxError, &lib);
    if (cur().kind != Tok::String) fail(kMsgSyntaxError);
    std::string library = take().text;
    // The entry defaults to the name as written in the source, not the upper-cased symbol key.
    // ALIAS replaces it.
    std::string entry = nameTok->text;
    if (cur().kind == Tok::Ident && upper(cur().text) == "ALIAS") {
        ++pos_;
        if (cur().kind != Tok::String) fail(kMsgSyntaxError);
        entry = take().text;
    }
    if (acceptOp("(")) {
        if (!acceptOp(")")) {
            for (;;) {
                if (atEnd()) fail(kMsgRightParenExpected);
                // Two "." tokens mark a variadic list, and must come directly before ")".
                if (cur().isOp(".") && peekAt(1).isOp(".")) {
                    pos_ += 2;
                    s.variadic = true;
                    expectOp(")", kMsgRightParenExpected);
                    break;
                }
                // Parameter names and types are read only to check syntax; only their count is
                // kept.
                takeName();
                declaredType(takeSuffix());
                ++s.params;
                if (atEnd()) fail(kMsgRightParenExpected);
                if (acceptOp(")")) break;
                expectOp(",");
            }
        }
    }
    if (kind.is(Kw::Sub)) {
        s.type = ValueType::Void;
        if (cur().is(Kw::As)) s.type = declaredType(suffix);
    } else {
        s.type = declaredType(suffix);
    }
    endStatement();
    // Any existing name in either scope fails, including one registered by the header prescan.
    if (lookup(name)) fail(kMsgAlreadyDefined, nameTok);
    // The library and entry names go into the text segment, and their offsets are kept in the
    // symbol for the call code.
    s.libOffset = code_.addText(library);
    s.entryOffset = code_.addText(entry);
    globals_.emplace(name, std::move(s));
}

// ---- procedures -------------------------------------------------------------

void Compiler::compileProcedure(Kw kind) {
    // pos_ - 1 is the MAIN, FUNCTION, SUB or PROC keyword that compileProgram consumed.
    const Token* headTok = &lex_.tokens[pos_ - 1];
    const Token* nameTok = headTok;  // the name as written, for stop messages
    Header h;
    Symbol* proc = nullptr;
    // MAIN has the fixed name "MAIN", takes parameters, and has no return type. A second MAIN
    // fails.
    if (kind == Kw::Main) {
        if (haveMain_) fail(kMsgAlreadyDefined, headTok);
        h.name = "MAIN";
        if (acceptOp("(")) {
            if (!acceptOp(")")) {
                for (;;) {
                    std::string p = takeName();
                    auto ps = takeSuffix();
                    h.params.push_back({p, declaredType(ps)});
                    if (acceptOp(")")) break;
                    expectOp(",");
                }
            }
        }
    } else {
        nameTok = &cur();
        h = parseHeader(kind);
        // The symbol must be the one the prescan registered and must still lack an address.
        // Otherwise, such as a second definition or a name taken by a variable, AlreadyDefined is
        // reported.
        proc = lookup(h.name);
        if (!proc || proc->kind != SymKind::Procedure || proc->address >= 0)
            fail(kMsgAlreadyDefined, nameTok);
    }
    endStatement();
    // The name is recorded as written, for stop messages.
    procIndex_ = codeMap_.addProcedure(nameTok->text);
    markSource(*headTok);

    if (kind == Kw::Main) {
        haveMain_ = true;
        code_.setMainHere();
    } else {
        // Calls compiled before this point left their jump sites in proc->sites. Patching those
        // sites to here resolves calls that come before the definition.
        proc->address = int32_t(code_.here());
        proc->type = h.type;
        proc->params = int(h.params.size());
        code_.patchHere(proc->sites);
        proc->sites.clear();
    }

    // All per-procedure state is reset before the body.
    inProc_ = true;
    locals_.clear();
    localSize_ = 0;
    localStrings_.clear();
    procExits_.clear();
    loopExits_.clear();
    // Parameters sit at positive offsets from 8, in 4-byte steps: the first at 8, the second at
    // 12, the third at 16.
    for (size_t i = 0; i < h.params.size(); ++i) {
        Symbol p;
        p.global = false;
        p.type = h.params[i].second;
        p.offset = int32_t(8 + 4 * i);
        locals_.emplace(h.params[i].first, p);
    }
    // The frame size starts as 0 and is patched at the end, once every DIM in the body has added
    // to localSize_.
    uint32_t enterAt = code_.emit(OpEnter, 0);  // the frame size is known at the end

    // compileBlock leaves END unread; skipLine below consumes it.
    compileBlock({Kw::End});
    markSource(cur());
    skipLine();  // END and the rest of its line

    // Reaching END without RETURN gives the result 0. RETURN and an EXIT outside any loop jump
    // past this to the shared exit code, so an EXIT skips setting 0.
    code_.emit(OpPush, 0);
    code_.emit(OpRetv);
    code_.patchHere(procExits_);
    // Every exit path passes through this code. Each cell of each string local is loaded and
    // released through the built-in, and the built-in's result is dropped.
    for (auto [offset, count] : localStrings_) {
        for (uint32_t i = 0; i < count; ++i) {
            code_.emit(OpLdl, offset + int32_t(4 * i));
            code_.emit(OpBuiltin, kBuiltinReleaseText);
            code_.emit(OpDrop);
            code_.checkSize();
        }
    }
    code_.emit(OpLeave);
    // MAIN ends the machine with OpStop. Any other procedure returns with its parameter count, so
    // the caller's argument cells are removed.
    if (kind == Kw::Main) code_.emit(OpStop);
    else code_.emit(OpRet, int32_t(h.params.size()));
    code_.patch(enterAt, uint32_t(localSize_));
    inProc_ = false;
    procIndex_ = -1;
    locals_.clear();
    // Expression nodes are kept only for the current procedure.
    nodes_.clear();
}

// Compiles statements until one begins with a keyword of `stops` (left
// unread) at the start of a statement. End of file is an error.
Kw Compiler::compileBlock(std::initializer_list<Kw> stops) {
    // The Depth guard decrements blockDepth_ on every way out, including a thrown failure. Nesting
    // deeper than kMaxBlockDepth fails.
    struct Depth {
        int& d;
        ~Depth() { --d; }
    } depth{++blockDepth_};
    if (blockDepth_ > kMaxBlockDepth) fail(kMsgSyntaxError);
    for (;;) {
        skipEmpty();
        const Token& t = cur();
        if (t.kind == Tok::Eof) fail(kMsgUnexpectedEof);
        // A stop keyword counts only at the start of a statement. It is left unread, so the caller
        // checks what follows it, such as END IF or END SELECT.
        if (t.kind == Tok::Ident)
            for (Kw k : stops)
                if (t.kw == k) return k;
        markSource(t);
        compileStatement(false);
        // Code size is checked after each statement.
        code_.checkSize();
    }
}

// ---- statements -------------------------------------------------------------

void Compiler::compileStatement(bool oneLine) {
    // oneLine is set by a single-line IF. There, only property assignments, name statements, CALL,
    // EXIT and RETURN pass; DIM and block statements fail.
    const Token& t = cur();
    if (t.isOp(".")) { compilePropertyAssignment(); return; }
    if (t.kind != Tok::Ident) fail(kMsgSyntaxError);
    switch (t.kw) {
    case Kw::None: compileNameStatement(); return;
    case Kw::Call: {
        ++pos_;
        const Token& n = cur();
        // CALL must be followed by a plain name. A variable or constant fails. An unknown name
        // goes on to compileCallStatement, which may resolve it as a built-in.
        if (n.kind != Tok::Ident || n.kw != Kw::None) fail(kMsgSyntaxError);
        Symbol* s = lookup(upper(n.text));
        if (s && s->kind != SymKind::Procedure && s->kind != SymKind::External) fail(kMsgSyntaxError);
        compileCallStatement();
        return;
    }
    case Kw::Exit:
        ++pos_;
        (loopExits_.empty() ? procExits_ : loopExits_.back()).push_back(code_.emitJump(OpJmp));
        skipLine();
        return;
    case Kw::Return: compileReturn(); return;
    default: break;
    }
    if (oneLine) fail(kMsgSyntaxError);
    switch (t.kw) {
    // DIM and REDIM inside a procedure take frame space. STATIC takes data-segment space, but the
    // name stays local to the procedure.
    case Kw::Dim: case Kw::Redim: ++pos_; compileDeclarators(false); return;
    case Kw::Static: ++pos_; compileDeclarators(true); return;
    case Kw::If: ++pos_; compileIf(); return;
    case Kw::Select: ++pos_; compileSelect(); return;
    case Kw::While: ++pos_; compileWhile(); return;
    case Kw::Do: ++pos_; compileDo(); return;
    case Kw::For: ++pos_; compileFor(); return;
    default: fail(kMsgSyntaxError);
    }
}

void Compiler::compileReturn() {
    ++pos_;
    // A value is optional. When given, a String value uses OpRets and any other uses OpRetv.
    // Either way, control jumps to the shared exit code.
    if (!atEnd()) {
        int n = parseExpression();
        ValueType type = nodes_[n].type;
        genOwnedValue(n, type);
        code_.emit(type == ValueType::String ? OpRets : OpRetv);
    }
    procExits_.push_back(code_.emitJump(OpJmp));
    endStatement();
}

void Compiler::compilePropertyAssignment() {
    ++pos_;
    const Token& n = cur();
    if (n.kind != Tok::Ident) fail(kMsgSyntaxError);
    // The property is found by name and must be writable. Its value is pushed, then the property
    // index, and the built-in's result is dropped.
    int prop = findProperty(n.text);
    if (prop < 0) fail(kMsgUndefinedSymbol);
    ++pos_;
    expectOp("=");
    if (!propertyTable()[prop].writable) fail(kMsgPropertyReadOnly, &n);
    genExpr(parseExpression());
    code_.emit(OpPush, prop);
    code_.emit(OpBuiltin, kBuiltinWriteProperty);
    code_.emit(OpDrop);
    endStatement();
}

void Compiler::compileNameStatement() {
    const Token& t = cur();
    // Unknown names that are built-ins become call statements, as do procedures and externals.
    // Only variables can be assigned, so a constant fails here.
    Symbol* s = lookup(upper(t.text));
    if (!s) {
        if (findBuiltin(t.text)) { compileCallStatement(); return; }
        fail(kMsgUndefinedSymbol);
    }
    if (s->kind == SymKind::Procedure || s->kind == SymKind::External) {
        compileCallStatement();
        return;
    }
    if (s->kind != SymKind::Variable) fail(kMsgSyntaxError);
    ++pos_;
    // A suffix after the name must match the declared type.
    checkSuffix(*s);
    std::vector<int> indices;
    if (s->isArray()) {
        if (!cur().isOp("(")) fail(kMsgSyntaxError);
        // An array must be indexed; a bare array name fails.
        indices = parseIndices(*s);
    }
    expectOp("=");
    // The value is generated before the element offset. The store opcode depends on two things:
    // text or integer, and global or local (through access).
    genOwnedValue(parseExpression(), s->type);
    bool text = s->type == ValueType::String;
    if (s->isArray()) {
        genElementOffset(*s, indices);
        code_.access(*s, text ? OpSstgx : OpStgx, text ? OpSstlx : OpStlx);
    } else {
        code_.access(*s, text ? OpSstg : OpStg, text ? OpSstl : OpStl);
    }
    endStatement();
}

void Compiler::compileCallStatement() {
    // The call's result is dropped to keep the stack balanced.
    genExpr(parseCall(true));
    code_.emit(OpDrop);
    endStatement();
}

// ---- blocks -----------------------------------------------------------------

int Compiler::parseCondition() { return parseExpression(); }

void Compiler::compileIf() {
    // OpJf consumes the condition value.
    genExpr(parseCondition());
    if (!accept(Kw::Then)) fail(kMsgThenExpected);
    // Anything after THEN makes this a single-line IF: one statement, with no ELSE.
    if (!atEnd()) {
        uint32_t skip = code_.emitJump(OpJf);
        compileStatement(true);
        code_.patchHere(skip);
        return;
    }
    endStatement();
    JumpList ends;
    // next holds the false-jump of the current branch. Each ELSE or ELSE IF patches it to the
    // start of the following branch, and 0 means none is pending.
    uint32_t next = code_.emitJump(OpJf);
    for (;;) {
        Kw stop = compileBlock({Kw::Else, Kw::End});
        if (stop == Kw::End) {
            ++pos_;
            if (!accept(Kw::If)) fail(kMsgEndIfExpected);
            endStatement();
            break;
        }
        ++pos_;  // ELSE
        // Each finished branch jumps to the code after END IF.
        ends.push_back(code_.emitJump(OpJmp));
        code_.patchHere(next);
        next = 0;
        // ELSE IF sets a new pending test and loops to compile its block.
        if (accept(Kw::If)) {
            genExpr(parseCondition());
            if (!accept(Kw::Then)) fail(kMsgThenExpected);
            endStatement();
            next = code_.emitJump(OpJf);
            continue;
        }
        endStatement();
        // After a plain ELSE, only END may follow; another ELSE fails with EndIfExpected.
        Kw last = compileBlock({Kw::End, Kw::Else});
        if (last == Kw::Else) fail(kMsgEndIfExpected);
        ++pos_;
        if (!accept(Kw::If)) fail(kMsgEndIfExpected);
        endStatement();
        break;
    }
    // When no plain ELSE was given, the last test's false-jump lands after END IF.
    if (next) code_.patchHere(next);
    code_.patchHere(ends);
}

void Compiler::compileSelect() {
    if (!accept(Kw::Case)) fail(kMsgSyntaxError);
    // The selector is evaluated once and kept on the stack. Each CASE duplicates it, compares, and
    // jumps past its block when unequal. Every path reaches the final OpDrop.
    int sel = parseExpression();
    ValueType selType = nodes_[sel].type;
    genExpr(sel);
    endStatement();
    skipEmpty();
    // The first statement after SELECT CASE must be CASE or END.
    if (!cur().is(Kw::Case) && !cur().is(Kw::End)) fail(kMsgCaseExpected);
    JumpList ends;
    uint32_t pending = 0;
    for (;;) {
        const Token& t = cur();
        if (t.kind == Tok::Eof) fail(kMsgUnexpectedEof);
        if (t.is(Kw::End)) {
            ++pos_;
            if (!accept(Kw::Select)) fail(kMsgSyntaxError);
            endStatement();
            break;
        }
        ++pos_;  // CASE
        // The previous CASE's false-jump lands here, at the next CASE test.
        if (pending) { code_.patchHere(pending); pending = 0; }
        // CASE ELSE emits no test, so its block runs whenever control reaches it.
        if (accept(Kw::Else)) {
            endStatement();
        } else {
            code_.emit(OpDup);
            int v = parseExpression();
            // Each CASE takes one expression, of the selector's type. String values compare with
            // OpSeq and integers with OpEq.
            if (nodes_[v].type != selType) fail(kMsgDifferentType);
            genExpr(v);
            code_.emit(selType == ValueType::String ? OpSeq : OpEq);
            pending = code_.emitJump(OpJf);
            endStatement();
        }
        compileBlock({Kw::Case, Kw::End});
        ends.push_back(code_.emitJump(OpJmp));
    }
    // The last test's false-jump lands on the OpDrop, after every block's end jump.
    if (pending) code_.patchHere(pending);
    code_.patchHere(ends);
    code_.emit(OpDrop);
}

// The end of a loop: its EXITs land here.
void Compiler::closeLoop() {
    // The innermost loop's EXIT list is patched, then removed.
    code_.patchHere(loopExits_.back());
    loopExits_.pop_back();
}

// The end of a loop tested at the top: jump back to `top`; the test's exit
// jump and the EXITs land after that.
void Compiler::closeLoop(uint32_t top, uint32_t exitSite) {
    code_.emit(OpJmp, int32_t(top));
    code_.patchHere(exitSite);
    closeLoop();
}

void Compiler::compileWhile() {
    // top is taken before the condition, so the condition is evaluated again on each pass.
    uint32_t top = code_.here();
    genExpr(parseCondition());
    endStatement();
    uint32_t out = code_.emitJump(OpJf);
    // The new list collects the EXITs in the body.
    loopExits_.emplace_back();
    compileBlock({Kw::Wend});
    ++pos_;
    endStatement();
    closeLoop(top, out);
}

void Compiler::compileDo() {
    // The exit list is opened before either form is parsed. top is taken before any condition.
    uint32_t top = code_.here();
    loopExits_.emplace_back();
    if (cur().is(Kw::While) || cur().is(Kw::Until)) {
        bool until = take().is(Kw::Until);
        genExpr(parseCondition());
        endStatement();
        // DO UNTIL leaves when the condition is true; DO WHILE leaves when it is false.
        uint32_t out = code_.emitJump(until ? OpJt : OpJf);
        compileBlock({Kw::Loop});
        ++pos_;
        endStatement();
        closeLoop(top, out);
    } else {
        endStatement();
        compileBlock({Kw::Loop});
        // The bottom test is marked at the LOOP line.
        markSource(cur());
        ++pos_;
        if (!cur().is(Kw::While) && !cur().is(Kw::Until)) fail(kMsgWhileUntilExpected);
        bool until = take().is(Kw::Until);
        genExpr(parseCondition());
        endStatement();
        // LOOP WHILE jumps back when the condition is true and LOOP UNTIL when it is false, so the
        // body runs at least once.
        code_.emit(until ? OpJf : OpJt, int32_t(top));
        closeLoop();
    }
}

void Compiler::compileFor() {
    const Token& forTok = lex_.tokens[pos_ - 1];
    const Token& vt = cur();
    if (vt.kind != Tok::Ident || vt.kw != Kw::None) fail(kMsgSyntaxError);
    Symbol* v = lookup(upper(vt.text));
    if (!v) fail(kMsgUndefinedSymbol);
    ++pos_;
    // The control variable must be a scalar Integer variable.
    if (v->kind != SymKind::Variable || v->type != ValueType::Integer || v->isArray())
        fail(kMsgIllegalDataType, &vt);
    checkSuffix(*v);
    expectOp("=");
    // The start value is stored once, before the body.
    genExpr(parseExpression());
    code_.access(*v, OpStg, OpStl);
    if (!accept(Kw::To)) fail(kMsgSyntaxError);
    // The limit is only parsed here. It is generated at the bottom, so it is evaluated again on
    // every pass.
    int limit = parseExpression();
    int32_t step = 1;
    if (accept(Kw::Step)) {
        bool negative = false;
        if (acceptOp("-")) negative = true;
        else acceptOp("+");
        // STEP must be a constant, optionally signed, so the direction of the test is fixed at
        // compile time. Negating through uint32_t avoids signed overflow.
        step = constantInt();
        if (negative) step = int32_t(0u - uint32_t(step));
    }
    endStatement();
    uint32_t body = code_.here();
    loopExits_.emplace_back();
    compileBlock({Kw::Next});
    ++pos_;
    // A name after NEXT is skipped without being compared with the loop variable.
    if (cur().kind == Tok::Ident && cur().kw == Kw::None) ++pos_;  // NEXT i
    endStatement();
    // The test comes after the body and before the increment. FOR i = 1 TO 3 runs the body with i
    // = 1, 2, 3 and leaves at 3 >= 3 with i still 3. FOR i = 1 TO 0 runs the body once.
    markSource(forTok);  // the limit is tested at the bottom
    code_.access(*v, OpLdg, OpLdl);
    genExpr(limit);
    code_.emit(step < 0 ? OpLe : OpGe);
    uint32_t out = code_.emitJump(OpJt);
    code_.access(*v, OpLdg, OpLdl);
    code_.emit(OpPush, step);
    code_.emit(OpAdd);
    code_.access(*v, OpStg, OpStl);
    // Control jumps back to the body start. The test's exit and any EXITs land after that jump.
    closeLoop(body, out);
}

}  // namespace tirn::script::compiler
